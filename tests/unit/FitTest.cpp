/*
 * Pins down the arithmetic that places a 798 x 602 picture in an area, maps a window point back
 * onto it, and places a window on a screen. The tests are tables of literal numbers, so a change
 * of rounding shows up as a difference of one. The point mapping uses the same placements as the
 * fitting cases, so the two must change together.
 */
#include <gtest/gtest.h>

#include "platform/engine/Fit.h"

namespace vortan::platform {
namespace {

struct FitCase {
  const char* what;
  int areaWidth;
  int areaHeight;
  Placement expected;
};

TEST(FitPicture, WholeFactorsFromTwiceOnSmoothFitBelowCentredAlways) {
  // The tighter side sets the scale, and from 2 upwards its fraction is dropped. For 1920 x 1080,
  // 1080 / 602 is 1.79, so the width is 1431.6, rounded to 1432, and x is (1920 - 1432) / 2 = 244.
  // For 3840 x 2160 the scale 3.59 becomes 3. An empty area still gives a 1 x 1 placement.
  for (const FitCase& c : {
           FitCase{"its own size", 798, 602, {0, 0, 798, 602}},
           FitCase{"a little larger: smooth", 1024, 768, {3, 0, 1018, 768}},
           FitCase{"full HD: less than twice in height", 1920, 1080, {244, 0, 1432, 1080}},
           FitCase{"just twice", 1596, 1204, {0, 0, 1596, 1204}},
           FitCase{"twice and some", 1700, 1300, {52, 48, 1596, 1204}},
           FitCase{"four-k: three times, whole", 3840, 2160, {723, 177, 2394, 1806}},
           FitCase{"3x", 2500, 1900, {53, 47, 2394, 1806}},
           FitCase{"wide but short: height decides", 3000, 700, {1036, 0, 928, 700}},
           FitCase{"small screen", 640, 480, {2, 0, 636, 480}},
           FitCase{"smaller than the picture, tall", 400, 900, {0, 299, 400, 302}},
           FitCase{"degenerate", 0, 0, {0, 0, 1, 1}},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FitPicture(798, 602, c.areaWidth, c.areaHeight), c.expected);
  }
}

TEST(FitPicture, OnlyWholeMultiplesCountAsWholeFactors) {
  EXPECT_TRUE(WholeFactor({0, 0, 798, 602}, 798, 602));
  EXPECT_TRUE(WholeFactor({52, 48, 1596, 1204}, 798, 602));
  EXPECT_FALSE(WholeFactor({3, 0, 1018, 768}, 798, 602));
  // Both sides are whole multiples here, but the factors are 2 and 1, and they have to be equal.
  EXPECT_FALSE(WholeFactor({0, 0, 1596, 602}, 798, 602));  // stretched one way only
}

// A pointer at a window point lands on the picture point drawn there.
TEST(PictureFromWindow, MapsBackThroughScaleCentringAndPixelDensity) {
  struct Case {
    const char* what;
    int x, y, windowW, windowH, drawableW, drawableH;
    PicturePoint expected;
  };
  // The expected values fit mapping the middle of a pixel and rounding down. For x = 1900 that is
  // (1900 - 244 + 0.5) * 798 / 1432 = 923.1, giving 923, where the pixel's edge would give 922.
  // Points outside are not clamped, and -130.1 becomes -131.
  for (const Case& c : {
           Case{"unscaled", 404, 156, 798, 602, 798, 602, {404, 156}},
           Case{"twice, centred", 52 + 808, 48 + 312, 1700, 1300, 1700, 1300, {404, 156}},
           Case{"twice, second pixel of the square",
                52 + 809,
                48 + 313,
                1700,
                1300,
                1700,
                1300,
                {404, 156}},
           Case{"smooth fit", 244 + 724, 280, 1920, 1080, 1920, 1080, {403, 156}},
           Case{"left of the picture", 10, 500, 1920, 1080, 1920, 1080, {-131, 278}},
           Case{"right of the picture", 1900, 10, 1920, 1080, 1920, 1080, {923, 5}},
           Case{"high density: twice the pixels, same points",
                404,
                156,
                798,
                602,
                1596,
                1204,
                {404, 156}},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PictureFromWindow(c.x, c.y, c.windowW, c.windowH, c.drawableW, c.drawableH, 798, 602),
              c.expected);
  }
}

TEST(PlaceWindow, CentredOnTheUsableAreaAndShrunkToFitIt) {
  struct Case {
    const char* what;
    Placement usable;
    Placement expected;
  };
  // The window shrinks but is not enlarged, unlike the picture in FitPicture. The usable area's
  // own origin is added: on the second screen x is 1920 + (1280 - 798) / 2 = 2161.
  for (const Case& c : {
           Case{"room to spare", {0, 0, 1024, 768}, {113, 83, 798, 602}},
           Case{"a panel on top", {0, 32, 1024, 736}, {113, 99, 798, 602}},
           Case{"second screen", {1920, 0, 1280, 1024}, {2161, 211, 798, 602}},
           Case{"640 x 480", {0, 0, 640, 480}, {2, 0, 636, 480}},
           Case{"exactly its size", {0, 0, 798, 602}, {0, 0, 798, 602}},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlaceWindow(798, 602, c.usable), c.expected);
  }
}

}  // namespace
}  // namespace vortan::platform
