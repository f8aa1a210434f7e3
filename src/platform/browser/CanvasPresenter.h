#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/sdl/Presenter.h"

namespace vortan::platform::browser {

// A picture's pixel (0x00RRGGBB) as the canvas holds it: the bytes red, green, blue and an opaque
// alpha, which a little-endian word reads as 0xAABBGGRR.
constexpr std::uint32_t CanvasPixel(Pixel p) {
  return 0xFF000000u | (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu);
}

// Puts pictures on the page's canvas through its 2D context, only the rectangles that changed.
// The canvas never gets a WebGL context: a canvas keeps the first kind of context it hands out,
// and anything that later asked it for the other kind (SDL's window surface falling back from a
// lost WebGL context did) got nothing. Without a graphics processor the 2D context also costs the
// page less than WebGL.
// The canvas's backing store is kept at the picture's own size, its pixels one to one with the
// picture's; the page's style scales the canvas. A canvas whose context the browser lost and
// restored is painted again at once from the last picture.
class CanvasPresenter : public Presenter {
 public:
  // Raises a PlatformError when the canvas gives no 2D context.
  CanvasPresenter();
  Path Kind() const override { return Path::Canvas; }
  const std::string& Name() const override { return name_; }
  bool Draw(const Pixmap& picture, std::span<const TRect> changed) override;
  bool Show() override;

 private:
  std::string name_ = "canvas 2D";
  // The last picture in the canvas's byte order (red, green, blue, opaque alpha), which the page
  // reads in place; and the rectangles of it that Show puts on the canvas, as x, y, w, h.
  std::vector<std::uint32_t> rgba_;
  int width_ = 0;
  int height_ = 0;
  std::vector<int> toShow_;
};

// The page's presenter, for SdlScreen and WindowPicture: every window of the page is its canvas.
std::unique_ptr<Presenter> MakeCanvasPresenter(SDL_Window* window);

}  // namespace vortan::platform::browser
