#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/Pixmap.h"

namespace vortan::platform {

// A picture scaled smoothly (bilinear) into an area of another size, drawable by parts: every area
// pixel is the blend of the same two-by-two picture pixels, with the same weights, however the
// picture is split, so a changed rectangle drawn alone gives the very bytes of the frame drawn
// whole.
class SmoothScaler {
 public:
  SmoothScaler() = default;
  SmoothScaler(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);

  bool Fits(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight) const {
    return pictureWidth == pictureWidth_ && pictureHeight == pictureHeight_ &&
           areaWidth == static_cast<int>(columns_.size()) &&
           areaHeight == static_cast<int>(rows_.size());
  }
  // The area's pixels that read any picture pixel of `part`: the part grown by the filter's reach.
  TRect Reach(const TRect& part) const;
  // Draws the area's pixels of `area` (a rectangle of the area) into `out`, the area's top-left
  // pixel, `pitch` bytes a row.
  void Draw(const Pixmap& picture, const TRect& area, Pixel* out, std::ptrdiff_t pitch);

 private:
  // Where an area column or row reads the picture: two neighbours and the second one's weight
  // out of 256.
  struct Tap {
    int first = 0;
    int second = 0;
    unsigned weight = 0;
  };
  static std::vector<Tap> Taps(int pictureSize, int areaSize);
  // The first and one past the last area position whose taps touch [begin, end) of the picture.
  static void Span(const std::vector<Tap>& taps, int begin, int end, int& from, int& to);

  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  // One picture row blended across for the columns being drawn, for each of a row's two taps.
  std::vector<Pixel> upper_;
  std::vector<Pixel> lower_;
};

}  // namespace vortan::platform
