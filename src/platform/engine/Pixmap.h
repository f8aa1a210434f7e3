#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vortan::platform {

// 0x00RRGGBB: the pixel format of the back buffer and of every decoded picture.
using Pixel = std::uint32_t;

constexpr Pixel Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (Pixel{r} << 16) | (Pixel{g} << 8) | Pixel{b};
}
constexpr std::uint8_t RedOf(Pixel p) {
  return static_cast<std::uint8_t>(p >> 16);
}
constexpr std::uint8_t GreenOf(Pixel p) {
  return static_cast<std::uint8_t>(p >> 8);
}
constexpr std::uint8_t BlueOf(Pixel p) {
  return static_cast<std::uint8_t>(p);
}

// A rectangle of pixels: Left and Top inside it, Right and Bottom just past it.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  // Half-open on both axes: rectangles that share only an edge do not overlap.
  constexpr bool Overlaps(const TRect& o) const {
    return Left < o.Right && Right > o.Left && Top < o.Bottom && Bottom > o.Top;
  }
  constexpr bool Empty() const { return Left >= Right || Top >= Bottom; }
  constexpr bool Contains(const TRect& o) const {
    return Left <= o.Left && Top <= o.Top && Right >= o.Right && Bottom >= o.Bottom;
  }
  constexpr long long Area() const {
    return Empty() ? 0 : static_cast<long long>(Right - Left) * (Bottom - Top);
  }
  bool operator==(const TRect&) const = default;
};

// The rectangle both cover; an empty one where they do not overlap.
constexpr TRect Intersection(const TRect& a, const TRect& b) {
  const TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                std::min(a.Bottom, b.Bottom)};
  return r.Empty() ? TRect{} : r;
}

// The smallest rectangle holding both.
constexpr TRect Union(const TRect& a, const TRect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

// A 32-bit picture in memory, rows top to bottom with no padding.
struct Pixmap {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;

  Pixmap() = default;
  Pixmap(int w, int h, Pixel fill = 0)
      : width(w),
        height(h),
        pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

  Pixel* Row(int y) { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
  const Pixel* Row(int y) const { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
  Pixel& At(int x, int y) { return Row(y)[x]; }
  Pixel At(int x, int y) const { return Row(y)[x]; }
  bool Empty() const { return pixels.empty(); }
  TRect Bounds() const { return {0, 0, width, height}; }
};

}  // namespace vortan::platform
