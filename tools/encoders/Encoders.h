#pragma once

// Writers of the three stored formats the game reads: Windows bitmaps, baseline JPEG and RIFF
// WAVE. The art generator stores the game's assets with them and the tests make their fixtures
// with them, so where the two want different bytes the difference is a parameter here.

#include <cstdint>
#include <span>
#include <vector>

namespace encoders {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A picture to store: `width * height` colours, rows top to bottom.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::span<const Rgb> pixels;
};

// Device-independent bitmaps, BI_RGB, rows stored bottom-up and padded to four bytes.
// The 32-bit form writes `fourthByte` after blue, green and red of every pixel: 255 reads as
// opaque in readers that honour alpha, 0 is the plain reserved byte.
Bytes EncodeBmp24(const RgbPicture& picture);
Bytes EncodeBmp32(const RgbPicture& picture, std::uint8_t fourthByte);
// 1, 4 or 8 bits a pixel; each pixel is its index into `palette`, which is written whole
// (at most 2^bits entries) and counted in the header.
Bytes EncodeBmpIndexed(int width, int height, int bitsPerPixel,
                       std::span<const std::uint8_t> indices, std::span<const Rgb> palette);

// A Windows icon file holding each picture, 1 to 256 pixels a side, as a 32-bit opaque bitmap
// with its mask all clear, the pictures in the order given: what every Windows reads.
Bytes EncodeIco(std::span<const RgbPicture> pictures);

// Baseline JPEG, integer DCT, optimised Huffman tables: the same bytes on every run. Full chroma
// keeps small blocks of solid colour sharp; subsampled is libjpeg's usual 2x2.
enum class Chroma { Subsampled, Full };
Bytes EncodeJpeg(const RgbPicture& picture, int quality, Chroma chroma);

// A RIFF WAVE image: the 16-byte PCM format chunk and one data chunk holding `data` as given,
// nothing else. A data chunk of odd length gets the pad byte the RIFF layout requires.
struct WaveFormat {
  int rate = 44100;
  int bits = 16;
  int channels = 1;
};
Bytes EncodeWave(std::span<const std::uint8_t> data, const WaveFormat& format);
// Mono 16-bit samples, little-endian.
Bytes EncodeWave16(std::span<const std::int16_t> samples, int rate);

}  // namespace encoders
