#include "platform/engine/SmoothScale.h"

#include <algorithm>
#include <cstdint>

namespace vortan::platform {

namespace {

// a and b blended, b weighing `weight` of 256: red and blue in one multiply, green in another.
inline Pixel Blend(Pixel a, Pixel b, unsigned weight) {
  const unsigned keep = 256 - weight;
  const Pixel redBlue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
  const Pixel green = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
  return redBlue | green;
}

void BlendRow(const Pixel* in, const auto* taps, int count, Pixel* out) {
  for (int i = 0; i < count; ++i)
    out[i] = Blend(in[taps[i].first], in[taps[i].second], taps[i].weight);
}

}  // namespace

SmoothScaler::SmoothScaler(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight)
    : pictureWidth_(pictureWidth),
      pictureHeight_(pictureHeight),
      columns_(Taps(pictureWidth, areaWidth)),
      rows_(Taps(pictureHeight, areaHeight)),
      upper_(columns_.size()),
      lower_(columns_.size()) {}

// Area pixel centres mapped onto picture pixel centres, in 16.16 fixed point: the area's pixel i
// reads the picture at (i + 1/2) * picture / area - 1/2, held inside the picture.
std::vector<SmoothScaler::Tap> SmoothScaler::Taps(int pictureSize, int areaSize) {
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(areaSize, 0)));
  if (pictureSize <= 0 || areaSize <= 0) return taps;
  const std::int64_t step = (static_cast<std::int64_t>(pictureSize) << 16) / areaSize;
  const std::int64_t last = static_cast<std::int64_t>(pictureSize - 1) << 16;
  for (int i = 0; i < areaSize; ++i) {
    const std::int64_t at = std::clamp<std::int64_t>(i * step + step / 2 - 0x8000, 0, last);
    Tap& tap = taps[static_cast<std::size_t>(i)];
    tap.first = static_cast<int>(at >> 16);
    tap.second = std::min(tap.first + 1, pictureSize - 1);
    tap.weight = static_cast<unsigned>((at >> 8) & 0xFF);
  }
  return taps;
}

// Both taps only grow along the area, so the positions touching a run of the picture are a run.
void SmoothScaler::Span(const std::vector<Tap>& taps, int begin, int end, int& from, int& to) {
  const auto first = std::partition_point(taps.begin(), taps.end(),
                                          [&](const Tap& t) { return t.second < begin; });
  const auto past =
      std::partition_point(first, taps.end(), [&](const Tap& t) { return t.first < end; });
  from = static_cast<int>(first - taps.begin());
  to = static_cast<int>(past - taps.begin());
}

TRect SmoothScaler::Reach(const TRect& part) const {
  const TRect inside = Intersection(part, {0, 0, pictureWidth_, pictureHeight_});
  if (inside.Empty()) return {};
  TRect reach;
  Span(columns_, inside.Left, inside.Right, reach.Left, reach.Right);
  Span(rows_, inside.Top, inside.Bottom, reach.Top, reach.Bottom);
  return reach.Empty() ? TRect{} : reach;
}

void SmoothScaler::Draw(const Pixmap& picture, const TRect& area, Pixel* out,
                        std::ptrdiff_t pitch) {
  const TRect part =
      Intersection(area, {0, 0, static_cast<int>(columns_.size()), static_cast<int>(rows_.size())});
  if (part.Empty() || picture.width != pictureWidth_ || picture.height != pictureHeight_) return;
  const int width = part.Right - part.Left;
  const Tap* columns = columns_.data() + part.Left;
  // The picture rows now blended across, so that area rows reading the same rows blend them once.
  int upperRow = -1;
  int lowerRow = -1;
  for (int y = part.Top; y < part.Bottom; ++y) {
    const Tap& row = rows_[static_cast<std::size_t>(y)];
    if (row.first == lowerRow) {
      std::swap(upper_, lower_);
      std::swap(upperRow, lowerRow);
    }
    if (row.first != upperRow) {
      BlendRow(picture.Row(row.first), columns, width, upper_.data());
      upperRow = row.first;
    }
    if (row.second != lowerRow) {
      BlendRow(picture.Row(row.second), columns, width, lower_.data());
      lowerRow = row.second;
    }
    auto* line =
        reinterpret_cast<Pixel*>(reinterpret_cast<std::uint8_t*>(out) + y * pitch) + part.Left;
    for (int x = 0; x < width; ++x) line[x] = Blend(upper_[x], lower_[x], row.weight);
  }
}

}  // namespace vortan::platform
