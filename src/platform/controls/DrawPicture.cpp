/*
 * Copies the part of a picture that overlaps the target, row by row.
 */
#include "platform/controls/DrawPicture.h"

#include <algorithm>

namespace vortan::platform {

void DrawPicture(Pixmap& target, const Pixmap& picture, int left, int top) {
  const int x0 = std::max(0, -left);
  const int y0 = std::max(0, -top);
  const int x1 = std::min(picture.width, target.width - left);
  const int y1 = std::min(picture.height, target.height - top);
  // std::copy must not get a reversed range; a vertical miss needs no test, as the loop then runs
  // zero times.
  if (x0 >= x1) return;
  for (int y = y0; y < y1; ++y)
    std::copy(picture.Row(y) + x0, picture.Row(y) + x1, target.Row(top + y) + left + x0);
}

}  // namespace vortan::platform
