#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "Image.h"

namespace artgen {

using Bytes = std::vector<std::uint8_t>;

// Device-independent bitmaps, stored bottom-up as usual. The 32-bit form is BI_RGB with the
// fourth byte of every pixel 255, so readers that honour alpha see a solid picture.
Bytes EncodeBmp24(const RgbImage& image);
Bytes EncodeBmp32(const RgbImage& image);
// Four bits per pixel: each pixel is its palette index.
Bytes EncodeBmp4(int width, int height, std::span<const std::uint8_t> indices,
                 const std::array<Rgb, 16>& palette);

// Baseline JPEG, integer DCT, fixed quality: the same bytes on every run.
Bytes EncodeJpeg(const RgbImage& image, int quality, bool fullChroma);

// A RIFF WAVE image: the 16-byte PCM format chunk and one data chunk, nothing else (a data
// chunk of odd length gets the pad byte the RIFF layout requires).
Bytes EncodeWave16(std::span<const std::int16_t> samples, int rate);
Bytes EncodeWave8(std::span<const std::uint8_t> samples, int rate);

}  // namespace artgen
