#include "platform/controls/Shape.h"

#include <algorithm>

namespace vortan::platform {

TShape::TShape(TShapeType shape, int left, int top, int width, int height, TColor brush,
               TPenMode penMode)
    : shape_(shape),
      left_(left),
      top_(top),
      width_(width),
      height_(height),
      brush_(ColorToPixel(brush)),
      penMode_(penMode) {}

void TShape::SetPenMode(TPenMode mode) {
  if (mode == penMode_) return;
  penMode_ = mode;
  if (OnChange) OnChange();
}

bool TShape::HitTest(int x, int y) const {
  return x >= left_ && y >= top_ && x < left_ + width_ && y < top_ + height_;
}

bool TShape::Contains(int x, int y) const {
  if (!HitTest(x, y)) return false;
  if (shape_ == TShapeType::stRectangle) return true;
  const int dx = x - left_;
  const int dy = y - top_;
  // The corner ellipses are e x e; c is the pixel's distance from the nearest side and end.
  const int e = std::min(width_, height_) / 4;
  const int cx = std::min(dx, width_ - 1 - dx);
  const int cy = std::min(dy, height_ - 1 - dy);
  if (2 * cx >= e || 2 * cy >= e) return true;
  // Whether the pixel's centre lies in the ellipse, in doubled coordinates to stay whole.
  const int u = 2 * cx + 1 - e;
  const int v = 2 * cy + 1 - e;
  return u * u + v * v <= e * e;
}

void TShape::Paint(Pixmap& target) const {
  if (penMode_ == TPenMode::pmNop) return;
  const int x0 = std::max(left_, 0);
  const int y0 = std::max(top_, 0);
  const int x1 = std::min(left_ + width_, target.width);
  const int y1 = std::min(top_ + height_, target.height);
  for (int y = y0; y < y1; ++y) {
    Pixel* row = target.Row(y);
    for (int x = x0; x < x1; ++x)
      if (Contains(x, y)) row[x] &= brush_;
  }
}

}  // namespace vortan::platform
