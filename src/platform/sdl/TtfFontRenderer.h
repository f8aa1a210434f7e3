#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/DXDraw.h"

typedef struct _TTF_Font TTF_Font;

namespace vortan::platform {

// The font built into the executable (DejaVu Sans).
std::span<const std::uint8_t> EmbeddedFont();

// Draws text in the embedded font with a clear brush: anti-aliased glyphs are blended into the
// picture and the pixels between them keep their colour. The text's top-left corner is the top of
// the font's line, as the window system places text.
class TtfFontRenderer : public FontRenderer {
 public:
  // Raises a PlatformError when the font cannot be read.
  TtfFontRenderer();
  ~TtfFontRenderer() override;
  TtfFontRenderer(const TtfFontRenderer&) = delete;
  TtfFontRenderer& operator=(const TtfFontRenderer&) = delete;

  // pixelHeight is the character height: the font's em in pixels (12 points at 96 dpi: 16).
  void DrawText(Pixmap& target, int x, int y, std::string_view text, Pixel colour,
                int pixelHeight) override;
  TRect TextBounds(int x, int y, std::string_view text, int pixelHeight) override;

  // Strings rendered and kept for reuse; the HUD draws the same few strings every frame.
  static constexpr std::size_t kCachedStrings = 32;

 private:
  // How much of each pixel the glyphs cover, 0 to 255; the colour is applied while blending.
  struct Coverage {
    int pixelHeight = 0;
    std::string text;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
    std::uint64_t lastUse = 0;
  };
  struct FontCloser {
    void operator()(TTF_Font* font) const;
  };

  TTF_Font& FontOf(int pixelHeight);
  const Coverage& CoverageOf(std::string_view text, int pixelHeight);

  std::map<int, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
  std::vector<Coverage> cache_;
  std::uint64_t uses_ = 0;
};

}  // namespace vortan::platform
