#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/SmoothScale.h"

namespace vortan::platform {
namespace {

// An area's pixels, as a window's: rows of `width` pixels with a few spare ones at each row's end,
// so that a wrong pitch shows.
struct Area {
  static constexpr int kSpare = 3;
  int width;
  int height;
  std::vector<Pixel> pixels;
  Area(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>((w + kSpare) * h)) {}
  std::ptrdiff_t Pitch() const { return static_cast<std::ptrdiff_t>(width + kSpare) * 4; }
  Pixel At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y * (width + kSpare) + x)];
  }
  void Draw(SmoothScaler& scaler, const Pixmap& picture, const TRect& part) {
    scaler.Draw(picture, part, pixels.data(), Pitch());
  }
};

TEST(SmoothScaler, BlendsNeighboursByDistanceAndKeepsTheEdgesPixels) {
  Pixmap picture(2, 1);
  picture.At(0, 0) = 0;
  picture.At(1, 0) = Rgb(255, 255, 255);
  SmoothScaler scaler(2, 1, 4, 1);
  Area area(4, 1);
  area.Draw(scaler, picture, {0, 0, 4, 1});
  // Area centres at picture 0 (held), 0.25, 0.75 and 1 (held).
  EXPECT_EQ(area.At(0, 0), 0u);
  EXPECT_EQ(area.At(1, 0), Rgb(63, 63, 63));
  EXPECT_EQ(area.At(2, 0), Rgb(191, 191, 191));
  EXPECT_EQ(area.At(3, 0), Rgb(255, 255, 255));
}

Pixmap Noise(int width, int height, Pixel seed) {
  Pixmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.At(x, y) =
          (seed * 2654435761u + static_cast<Pixel>(x * 7919 + y * 104729)) & 0xFFFFFFu;
  return picture;
}

TEST(SmoothScaler, AtThePicturesOwnSizeEachPixelIsItself) {
  const Pixmap picture = Noise(37, 23, 5);
  SmoothScaler scaler(37, 23, 37, 23);
  Area area(37, 23);
  area.Draw(scaler, picture, picture.Bounds());
  int wrong = 0;
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x) wrong += area.At(x, y) != picture.At(x, y);
  EXPECT_EQ(wrong, 0);
}

// A run of frames, each differing from the one before only in its rectangles: small and large,
// one pixel, on every edge and corner, and one beyond the picture.
struct Change {
  std::vector<TRect> rects;
};
const std::vector<Change>& Changes() {
  static const std::vector<Change> changes{
      {{{10, 20, 30, 40}, {700, 500, 798, 602}}},
      {{{0, 0, 1, 1}, {797, 601, 798, 602}, {400, 300, 401, 301}}},
      {{{0, 100, 798, 101}, {250, 0, 251, 602}}},
      {{{790, 0, 798, 8}, {0, 594, 8, 602}, {500, 550, 900, 700}}},
      {{{33, 47, 129, 61}, {34, 48, 40, 300}}},
  };
  return changes;
}

void Alter(Pixmap& picture, const TRect& r, Pixel by) {
  const TRect inside = Intersection(r, picture.Bounds());
  for (int y = inside.Top; y < inside.Bottom; ++y)
    for (int x = inside.Left; x < inside.Right; ++x) picture.At(x, y) ^= by;
}

struct Size {
  const char* what;
  int w, h;
};

// Drawn by parts (each changed rectangle grown by its reach), the area holds after every frame the
// very bytes of the frame scaled whole; and every pixel the change altered lies in a reach.
TEST(SmoothScaler, ChangedRectanglesDrawnAloneGiveTheWholeFramesPixels) {
  for (const Size size :
       {Size{"smaller", 400, 302}, Size{"a pixel smaller", 797, 601},
        Size{"1.79 times, full HD", 1432, 1080}, Size{"1.28 times", 1018, 768},
        Size{"twice", 1596, 1204}, Size{"odd", 1001, 755}, Size{"stretched one way", 1433, 602}}) {
    SCOPED_TRACE(std::string(size.what) + " " + std::to_string(size.w) + " x " +
                 std::to_string(size.h));
    Pixmap picture = Noise(798, 602, 1);
    SmoothScaler scaler(798, 602, size.w, size.h);
    const TRect area{0, 0, size.w, size.h};
    Area partly(size.w, size.h);
    partly.Draw(scaler, picture, area);
    Area before = partly;
    Pixel by = 0x5A3C1Eu;
    for (const Change& change : Changes()) {
      for (const TRect& r : change.rects) Alter(picture, r, by);
      by = (by * 7 + 0x10101u) & 0xFFFFFFu;
      std::vector<TRect> reaches;
      for (const TRect& r : change.rects) {
        reaches.push_back(scaler.Reach(r));
        partly.Draw(scaler, picture, reaches.back());
      }
      Area whole(size.w, size.h);
      whole.Draw(scaler, picture, area);
      int wrong = 0;
      int unreached = 0;
      for (int y = 0; y < size.h; ++y)
        for (int x = 0; x < size.w; ++x) {
          wrong += partly.At(x, y) != whole.At(x, y);
          if (whole.At(x, y) == before.At(x, y)) continue;
          bool reached = false;
          for (const TRect& r : reaches) reached |= r.Overlaps({x, y, x + 1, y + 1});
          unreached += !reached;
        }
      EXPECT_EQ(wrong, 0);
      EXPECT_EQ(unreached, 0);
      before = whole;
    }
  }
}

// The reach is the filter's and no more: one changed pixel redraws a few area pixels, not a row.
TEST(SmoothScaler, OnePixelReachesOnlyItsNeighbourhood) {
  for (const Size size :
       {Size{"smaller", 400, 302}, Size{"1.79 times", 1432, 1080}, Size{"twice", 1596, 1204}}) {
    SCOPED_TRACE(size.what);
    const SmoothScaler scaler(798, 602, size.w, size.h);
    const TRect reach = scaler.Reach({400, 300, 401, 301});
    const int most = 2 + 2 * (size.w + 797) / 798;  // two neighbours' worth of area, rounded up
    EXPECT_FALSE(reach.Empty());
    EXPECT_LE(reach.Right - reach.Left, most);
    EXPECT_LE(reach.Bottom - reach.Top, most);
    EXPECT_TRUE(scaler.Reach({800, 0, 900, 10}).Empty());
  }
}

// The picture looks as it did when SDL scaled it: SDL's own linear stretch maps the pixels the same
// way, and rounds within a few levels of ours, even on noise.
TEST(SmoothScaler, WithinThreeLevelsOfSdlsLinearStretch) {
  const Pixmap picture = Noise(798, 602, 9);
  for (const Size size : {Size{"full HD", 1432, 1080}, Size{"small screen", 636, 480}}) {
    SCOPED_TRACE(size.what);
    Pixmap ours(size.w, size.h);
    Pixmap sdls(size.w, size.h);
    SmoothScaler scaler(798, 602, size.w, size.h);
    scaler.Draw(picture, ours.Bounds(), ours.pixels.data(), size.w * 4);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(picture.pixels.data()), 798, 602, 32, 798 * 4, SDL_PIXELFORMAT_XRGB8888);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(sdls.pixels.data(), size.w, size.h, 32,
                                                             size.w * 4, SDL_PIXELFORMAT_XRGB8888);
    ASSERT_EQ(SDL_SoftStretchLinear(source, nullptr, target, nullptr), 0) << SDL_GetError();
    SDL_FreeSurface(target);
    SDL_FreeSurface(source);
    int most = 0;
    for (std::size_t i = 0; i < ours.pixels.size(); ++i)
      for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(static_cast<int>((ours.pixels[i] >> shift) & 0xFF) -
                                       static_cast<int>((sdls.pixels[i] >> shift) & 0xFF)));
    EXPECT_LE(most, 3);
  }
}

}  // namespace
}  // namespace vortan::platform
