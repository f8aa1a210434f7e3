#include "platform/engine/Fit.h"

#include <algorithm>
#include <cmath>

namespace vortan::platform {

namespace {

// The largest size of the picture's proportions within the area, at least one pixel each way.
void ShrinkToFit(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, int& w,
                 int& h) {
  // Compare the two ratios in integers: whichever side of the area is tighter decides.
  if (static_cast<long long>(areaWidth) * pictureHeight <=
      static_cast<long long>(areaHeight) * pictureWidth) {
    w = areaWidth;
    h = static_cast<int>(
        std::lround(static_cast<double>(areaWidth) * pictureHeight / pictureWidth));
  } else {
    h = areaHeight;
    w = static_cast<int>(
        std::lround(static_cast<double>(areaHeight) * pictureWidth / pictureHeight));
  }
  w = std::max(1, std::min(w, areaWidth));
  h = std::max(1, std::min(h, areaHeight));
}

}  // namespace

Placement FitPicture(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return {};
  areaWidth = std::max(areaWidth, 1);
  areaHeight = std::max(areaHeight, 1);
  const int factor = std::min(areaWidth / pictureWidth, areaHeight / pictureHeight);
  int w = pictureWidth;
  int h = pictureHeight;
  if (factor >= 2) {
    w *= factor;
    h *= factor;
  } else {
    ShrinkToFit(pictureWidth, pictureHeight, areaWidth, areaHeight, w, h);
  }
  return {(areaWidth - w) / 2, (areaHeight - h) / 2, w, h};
}

bool WholeFactor(const Placement& placed, int pictureWidth, int pictureHeight) {
  return pictureWidth > 0 && pictureHeight > 0 && placed.w % pictureWidth == 0 &&
         placed.h % pictureHeight == 0 && placed.w / pictureWidth == placed.h / pictureHeight;
}

PicturePoint PictureFromWindow(int windowX, int windowY, int windowWidth, int windowHeight,
                               int drawableWidth, int drawableHeight, int pictureWidth,
                               int pictureHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return {windowX, windowY};
  const Placement placed = FitPicture(pictureWidth, pictureHeight, drawableWidth, drawableHeight);
  // The centre of the window unit, in drawable pixels, then in picture pixels; floor keeps the
  // points left of and above the picture negative.
  const double px = (windowX + 0.5) * drawableWidth / windowWidth;
  const double py = (windowY + 0.5) * drawableHeight / windowHeight;
  return {static_cast<int>(std::floor((px - placed.x) * pictureWidth / placed.w)),
          static_cast<int>(std::floor((py - placed.y) * pictureHeight / placed.h))};
}

Placement PlaceWindow(int width, int height, const Placement& usable) {
  int w = width;
  int h = height;
  if (w > usable.w || h > usable.h) ShrinkToFit(width, height, usable.w, usable.h, w, h);
  return {usable.x + std::max(0, (usable.w - w) / 2), usable.y + std::max(0, (usable.h - h) / 2), w,
          h};
}

}  // namespace vortan::platform
