#include "platform/controls/Label.h"

#include <algorithm>
#include <limits>

namespace vortan::platform {

bool TLabel::Contains(int x, int y) const {
  return x >= s_.left && y >= s_.top && x < s_.left + s_.width && y < s_.top + s_.height;
}

void TLabel::Paint(Pixmap& target, FontRenderer& font) {
  const InkSpan ink = MeasureInk(font, s_.caption, s_.pixelHeight);
  int x = s_.left;
  if (s_.alignment == TAlignment::taCenter)
    x += (s_.width - (ink.last - ink.first)) / 2 - ink.first;
  font.DrawText(target, x, s_.top, s_.caption, s_.colour, s_.pixelHeight);
  textLeft_ = x + ink.first;
  textRight_ = x + ink.last;
}

InkSpan MeasureInk(FontRenderer& font, const std::string& text, int pixelHeight) {
  // Room for glyphs twice as wide and high as the character height, with a margin on the left
  // for glyphs that reach back over their origin.
  const int margin = pixelHeight;
  Pixmap scratch(margin + 2 * pixelHeight * static_cast<int>(text.size() + 1), 3 * pixelHeight);
  font.DrawText(scratch, margin, pixelHeight, text, Rgb(255, 255, 255), pixelHeight);
  InkSpan ink{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  for (int y = 0; y < scratch.height; ++y)
    for (int x = 0; x < scratch.width; ++x)
      if (scratch.At(x, y) != 0) {
        ink.first = std::min(ink.first, x - margin);
        ink.last = std::max(ink.last, x - margin + 1);
      }
  return ink.first < ink.last ? ink : InkSpan{};
}

}  // namespace vortan::platform
