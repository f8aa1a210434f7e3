#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Pixmap.h"

namespace vortan::platform {

inline constexpr int kSurfaceWidth = 798;
inline constexpr int kSurfaceHeight = 602;

// Where the back buffer is shown: a window's client area (SDL), or nothing at all (headless).
class Screen {
 public:
  virtual ~Screen() = default;
  // The renderer or its texture was lost and must be made anew.
  virtual bool Lost() = 0;
  // Makes them anew; true when that worked.
  virtual bool Restore() = 0;
  // Shows the whole frame; with waitVBlank, after the display's next refresh.
  virtual void Present(const Pixmap& frame, bool waitVBlank) = 0;
};

// Draws text into a picture; the HUD's font.
class FontRenderer {
 public:
  virtual ~FontRenderer() = default;
  virtual void DrawText(Pixmap& target, int x, int y, std::string_view text, Pixel colour,
                        int pixelHeight) = 0;
};

// What the text canvas wrote since it was last taken; tests read the HUD from it.
struct TextRecord {
  int x = 0;
  int y = 0;
  std::string text;
  Pixel colour = 0;
  int points = 0;
};

// The back buffer's text canvas: made once, taken and released each frame.
class TCanvas {
 public:
  TCanvas(Pixmap& target, FontRenderer& font) : target_(target), font_(font) {}

  void SetBrushClear() { brushClear_ = true; }
  void SetFontColor(Pixel colour) { colour_ = colour; }
  void SetFontSize(int points) { points_ = points; }
  // Text with its top-left corner at (x, y); sizes are points at 96 pixels per inch.
  void TextOut(int x, int y, std::string_view text);
  void Release() { taken_ = false; }

  const std::vector<TextRecord>& Texts() const { return texts_; }

 private:
  friend class TDXDraw;
  void Take();

  Pixmap& target_;
  FontRenderer& font_;
  bool taken_ = false;
  bool brushClear_ = false;
  Pixel colour_ = 0;
  int points_ = 8;
  std::vector<TextRecord> texts_;
};

// The drawing surface: one 798 x 602 back buffer in memory, shown on a Screen.
class TDXDraw {
 public:
  explicit TDXDraw(FontRenderer& font);

  // The surface comes into being (the window is first shown); OnInitialize then runs, and the
  // image list loads its pictures.
  void Initialize(Screen& screen);
  void Finalize();
  bool Initialized() const { return screen_ != nullptr; }

  std::function<void()> OnInitialize;
  std::function<void()> OnFinalize;
  // After a lost screen was made anew: the pictures are redrawn.
  std::function<void()> OnRestoreSurface;

  // True when a frame can be drawn and shown; restores a lost screen first.
  bool CanDraw();
  void Fill(Pixel colour);
  TCanvas& Canvas();
  // Waits for the display's refresh, then shows the back buffer.
  void ShowFrame();
  // The window system asks for a repaint: show the back buffer again at once.
  void Repaint();

  // What the text canvas wrote in the last frame.
  const std::vector<TextRecord>& LastTexts() const { return canvas_.Texts(); }

  Pixmap& Surface() { return buffer_; }
  const Pixmap& Surface() const { return buffer_; }

 private:
  Pixmap buffer_;
  TCanvas canvas_;
  Screen* screen_ = nullptr;
};

}  // namespace vortan::platform
