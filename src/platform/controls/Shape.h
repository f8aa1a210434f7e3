#pragma once

#include <functional>

#include "platform/engine/Color.h"
#include "platform/engine/Pixmap.h"

namespace vortan::platform {

enum class TShapeType { stRectangle, stRoundRect };

// How a shape's fill combines with the pixels already there.
enum class TPenMode {
  pmNop,   // every pixel stays as it was
  pmMask,  // every pixel becomes the AND of the brush colour and itself
};

// A filled shape without an outline, laid over a picture. A rounded rectangle cuts its corners
// with ellipses a quarter of its smaller side across. Like any control, it takes the mouse over
// its whole rectangle, the cut corners included.
class TShape {
 public:
  TShape(TShapeType shape, int left, int top, int width, int height, TColor brush,
         TPenMode penMode);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  TShapeType Shape() const { return shape_; }

  TPenMode PenMode() const { return penMode_; }
  // Setting the mode it already has does nothing; a change calls OnChange.
  void SetPenMode(TPenMode mode);
  std::function<void()> OnChange;

  // Whether the point (in the parent's pixels) lies in the filled area.
  bool Contains(int x, int y) const;
  // Whether the point lies on the control, where it takes mouse events.
  bool HitTest(int x, int y) const;
  // Fills the area into the parent's picture, clipped to it.
  void Paint(Pixmap& target) const;

 private:
  TShapeType shape_;
  int left_;
  int top_;
  int width_;
  int height_;
  Pixel brush_;
  TPenMode penMode_;
};

}  // namespace vortan::platform
