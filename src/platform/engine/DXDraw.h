#pragma once

#include <functional>
#include <span>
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
  // Nobody can see the window (minimised or hidden): nothing need be drawn.
  virtual bool Unseen() { return false; }
  // Shows the frame, of which only the rectangles in `changed` differ from the frame shown before
  // (the first frame, and any after a restore, come as one rectangle over the whole frame); with
  // waitVBlank, after the display's next refresh.
  virtual void Present(const Pixmap& frame, std::span<const TRect> changed, bool waitVBlank) = 0;
};

// Draws text into a picture; the HUD's font.
class FontRenderer {
 public:
  virtual ~FontRenderer() = default;
  virtual void DrawText(Pixmap& target, int x, int y, std::string_view text, Pixel colour,
                        int pixelHeight) = 0;
  // A rectangle holding every pixel that DrawText with the same values would draw.
  virtual TRect TextBounds(int x, int y, std::string_view text, int pixelHeight) = 0;
};

// What the text canvas wrote since it was last taken; tests read the HUD from it.
struct TextRecord {
  int x = 0;
  int y = 0;
  std::string text;
  Pixel colour = 0;
  int points = 0;
  TRect bounds;  // where its pixels fall on the surface
  bool operator==(const TextRecord&) const = default;
};

class TDXDraw;

// The back buffer's text canvas: made once, taken and released each frame. The texts are drawn
// when it is released, over everything drawn before.
class TCanvas {
 public:
  void SetBrushClear() { brushClear_ = true; }
  void SetFontColor(Pixel colour) { colour_ = colour; }
  void SetFontSize(int points) { points_ = points; }
  // Text with its top-left corner at (x, y); sizes are points at 96 pixels per inch.
  void TextOut(int x, int y, std::string_view text);
  void Release();

  const std::vector<TextRecord>& Texts() const { return texts_; }

 private:
  friend class TDXDraw;
  TCanvas(TDXDraw& owner, FontRenderer& font) : owner_(owner), font_(font) {}
  void Take();

  TDXDraw& owner_;
  FontRenderer& font_;
  bool taken_ = false;
  bool brushClear_ = false;
  Pixel colour_ = 0;
  int points_ = 8;
  std::vector<TextRecord> texts_;
};

// The drawing surface: one 798 x 602 back buffer in memory, shown on a Screen. A frame redraws
// and shows only the rectangles that changed since the last: the frame begins with Invalidate,
// Fill and the sprites keep inside Damage(), the texts go wherever they changed or were drawn
// over, and ShowFrame sends Damage() alone. The first frame, and the first after a restore, are
// whole.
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
  // Draws the scene beneath the texts again inside the rectangles, after they were filled: where
  // a text changed or lies across a damaged rectangle.
  std::function<void(std::span<const TRect>)> OnRedraw;

  // Every frame drawn and shown whole, as the yardstick of the changed rectangles.
  bool WholeFrames = false;

  // True when a frame can be drawn and shown: the screen is seen, and a lost one restored first.
  bool CanDraw();
  // Begins a frame: the rectangles where it will differ from the last one.
  void Invalidate(std::span<const TRect> changed);
  const std::vector<TRect>& Damage() const { return damage_; }
  // Fills the frame's damaged rectangles.
  void Fill(Pixel colour);
  TCanvas& Canvas();
  // Waits for the display's refresh, then shows the back buffer's damaged rectangles.
  void ShowFrame();
  // The window system asks for a repaint: show the whole back buffer again at once.
  void Repaint();

  // What the text canvas wrote in the last frame.
  const std::vector<TextRecord>& LastTexts() const { return shownTexts_; }

  Pixmap& Surface() { return buffer_; }
  const Pixmap& Surface() const { return buffer_; }

 private:
  friend class TCanvas;
  void DrawTexts(const std::vector<TextRecord>& texts);
  void FillRect(const TRect& r, Pixel colour);
  void Whole();

  Pixmap buffer_;
  TCanvas canvas_;
  FontRenderer& font_;
  Screen* screen_ = nullptr;
  bool whole_ = true;  // the next frame is drawn whole
  std::vector<TRect> damage_;
  Pixel fillColour_ = 0;
  std::vector<TextRecord> shownTexts_;
};

// Adds r to the list, merged with any rectangle whose union with it is no larger than the two.
void AddDamage(std::vector<TRect>& damage, TRect r);

}  // namespace vortan::platform
