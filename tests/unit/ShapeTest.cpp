/*
 * Pins down which pixels a shape owns and what painting does to them. A table of points is run
 * through Contains against one fixed area, once as a rectangle and once with rounded corners. The
 * other tests paint small pictures and read single pixels back, so the pen mode, the clipping and
 * the change callback are checked apart from the hit area.
 */
#include <gtest/gtest.h>

#include "platform/controls/Shape.h"
#include "support/CaseNames.h"

namespace vortan::platform {
namespace {

struct PointCase {
  const char* what;
  TShapeType shape;
  // In the same coordinates as the shape's position, not relative to its corner.
  int x, y;
  bool inside;
};

class ShapeContains : public ::testing::TestWithParam<PointCase> {};

// A 121 x 41 area at (328, 256): corner ellipses 10 x 10 for the rounded one.
TEST_P(ShapeContains, TakesExactlyItsFilledArea) {
  const auto& c = GetParam();
  const TShape shape(c.shape, 328, 256, 121, 41, clRed, TPenMode::pmMask);
  EXPECT_EQ(shape.Contains(c.x, c.y), c.inside) << c.what;
}

// The area is half-open: 328 + 121 = 449 is the first column outside, 256 + 41 = 297 the first
// row. The rounded points fit pixel centres tested against a circle of radius 5 about (333, 261):
// (330, 256) gives 2.5² + 4.5² = 26.5, over 25 and outside, while (331, 256) gives 22.5 and is
// inside.
INSTANTIATE_TEST_SUITE_P(
    Points, ShapeContains,
    ::testing::Values(
        PointCase{"rectangle top-left pixel", TShapeType::stRectangle, 328, 256, true},
        PointCase{"rectangle bottom-right pixel", TShapeType::stRectangle, 448, 296, true},
        PointCase{"rectangle's right edge is outside", TShapeType::stRectangle, 449, 270, false},
        PointCase{"rectangle's bottom edge is outside", TShapeType::stRectangle, 400, 297, false},
        PointCase{"left of the rectangle", TShapeType::stRectangle, 327, 270, false},
        PointCase{"rounded: top-left corner pixel", TShapeType::stRoundRect, 328, 256, false},
        PointCase{"rounded: top-right corner pixel", TShapeType::stRoundRect, 448, 256, false},
        PointCase{"rounded: bottom-left corner pixel", TShapeType::stRoundRect, 328, 296, false},
        PointCase{"rounded: bottom-right corner pixel", TShapeType::stRoundRect, 448, 296, false},
        PointCase{"rounded: two along the top edge", TShapeType::stRoundRect, 330, 256, false},
        PointCase{"rounded: three along the top edge", TShapeType::stRoundRect, 331, 256, true},
        PointCase{"rounded: one in on the diagonal", TShapeType::stRoundRect, 329, 257, true},
        PointCase{"rounded: three down the left edge", TShapeType::stRoundRect, 328, 259, true},
        PointCase{"rounded: mid left edge", TShapeType::stRoundRect, 328, 276, true},
        PointCase{"rounded: mid bottom edge", TShapeType::stRoundRect, 388, 296, true},
        PointCase{"rounded: below", TShapeType::stRoundRect, 388, 297, false}),
    NamedByWhat);

TEST(Shape, MaskKeepsOnlyWhatTheBrushHasAndNopKeepsEverything) {
  const Pixel yellow = Rgb(246, 216, 42);
  Pixmap picture(20, 10, yellow);
  TShape shape(TShapeType::stRectangle, 2, 3, 5, 4, clRed, TPenMode::pmNop);
  shape.Paint(picture);
  EXPECT_EQ(picture.At(4, 5), yellow);

  shape.SetPenMode(TPenMode::pmMask);
  shape.Paint(picture);
  // Each channel is ANDed with the brush: 246 & 255 stays 246, while green and blue meet 0. The
  // rectangle covers columns 2 to 6 and rows 3 to 6.
  EXPECT_EQ(picture.At(2, 3), Rgb(246, 0, 0));
  EXPECT_EQ(picture.At(6, 6), Rgb(246, 0, 0));
  EXPECT_EQ(picture.At(7, 6), yellow);
  EXPECT_EQ(picture.At(6, 7), yellow);
  EXPECT_EQ(picture.At(1, 3), yellow);
}

TEST(Shape, PaintsOnlyWhatLiesInsideThePicture) {
  Pixmap picture(4, 4, Rgb(255, 255, 255));
  // Spans columns -2 to 7 and rows 2 to 11, so only rows 2 and 3 of the picture may change.
  const TShape shape(TShapeType::stRectangle, -2, 2, 10, 10, clRed, TPenMode::pmMask);
  shape.Paint(picture);
  EXPECT_EQ(picture.At(0, 3), Rgb(255, 0, 0));
  EXPECT_EQ(picture.At(3, 1), Rgb(255, 255, 255));
}

TEST(Shape, OnlyAChangeOfPenModeIsReported) {
  TShape shape(TShapeType::stRoundRect, 0, 0, 10, 10, clRed, TPenMode::pmNop);
  int changes = 0;
  shape.OnChange = [&] { ++changes; };
  // Setting the mode the shape was constructed with counts as no change.
  shape.SetPenMode(TPenMode::pmNop);
  EXPECT_EQ(changes, 0);
  shape.SetPenMode(TPenMode::pmMask);
  shape.SetPenMode(TPenMode::pmMask);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(shape.PenMode(), TPenMode::pmMask);
}

}  // namespace
}  // namespace vortan::platform
