#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "encoders/Encoders.h"

namespace artgen {

using encoders::Rgb;

inline double Distance(Rgb a, Rgb b) {
  const double dr = double(a.r) - double(b.r);
  const double dg = double(a.g) - double(b.g);
  const double db = double(a.b) - double(b.b);
  return std::sqrt(dr * dr + dg * dg + db * db);
}

inline std::uint8_t ClampByte(double v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// A finished picture: opaque colours, rows top to bottom.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;

  RgbImage() = default;
  RgbImage(int w, int h, Rgb fill = {})
      : width(w),
        height(h),
        pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

  Rgb& At(int x, int y) { return pixels[Index(x, y)]; }
  Rgb At(int x, int y) const { return pixels[Index(x, y)]; }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }
};

// The picture as the encoders take it; it borrows the pixels.
inline encoders::RgbPicture Stored(const RgbImage& image) {
  return {image.width, image.height, image.pixels};
}

// Pastes `part` into `whole` with its top-left pixel at (x, y).
inline void Paste(RgbImage& whole, const RgbImage& part, int x, int y) {
  for (int py = 0; py < part.height; ++py)
    for (int px = 0; px < part.width; ++px) whole.At(x + px, y + py) = part.At(px, py);
}

// A picture of the game as the contact sheet and the previews show it.
struct Picture {
  std::string name;
  RgbImage image;
  int cellWidth = 0;
  int cellHeight = 0;
  bool keyed = false;
  Rgb key;
};

}  // namespace artgen
