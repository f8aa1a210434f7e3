#pragma once

#include <string>

#include "platform/engine/Control.h"
#include "platform/engine/DXDraw.h"
#include "platform/engine/Pixmap.h"

namespace vortan::platform {

enum class TAlignment { taLeftJustify, taCenter };

// A line of text with a clear background, laid over a picture. Its caption is not cut at the
// label's edges: the label grows to fit it, as the window system's labels size themselves to
// their text. Its box is what takes the mouse; once painted, it also knows where its text went.
class TLabel {
 public:
  struct Settings {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string caption;
    Pixel colour = 0;
    int pixelHeight = 0;  // the font's character height
    TAlignment alignment = TAlignment::taLeftJustify;
    TCursor cursor = TCursor::crDefault;  // the pointer's look over the label
  };

  explicit TLabel(Settings settings) : s_(std::move(settings)) {}

  const std::string& Caption() const { return s_.caption; }
  int Left() const { return s_.left; }
  int Top() const { return s_.top; }
  int Width() const { return s_.width; }
  int Height() const { return s_.height; }
  TCursor Cursor() const { return s_.cursor; }

  bool Contains(int x, int y) const;
  // Draws the caption and notes the columns its ink covers.
  void Paint(Pixmap& target, FontRenderer& font);
  // The columns the caption covered when last painted, [TextLeft, TextRight); empty before.
  int TextLeft() const { return textLeft_; }
  int TextRight() const { return textRight_; }

 private:
  Settings s_;
  int textLeft_ = 0;
  int textRight_ = 0;
};

// The columns that text drawn at x = 0 covers: [first, last), both 0 for blank text.
struct InkSpan {
  int first = 0;
  int last = 0;
};
InkSpan MeasureInk(FontRenderer& font, const std::string& text, int pixelHeight);

}  // namespace vortan::platform
