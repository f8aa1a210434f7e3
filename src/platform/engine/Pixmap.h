#pragma once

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
};

}  // namespace vortan::platform
