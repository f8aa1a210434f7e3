/*
 * Checks the bytes that the picture and sound encoders write, in two ways: fields are read at
 * fixed offsets and compared with sizes worked out here, and whole files go through the test
 * decoders to be compared with the input. The bitmap test runs over a table of depths and widths;
 * icons, JPEG and wave files have tests of their own. Le reads the little-endian fields and
 * ColourAt makes the test pictures. Sizes are asserted before the bytes are indexed, because Le
 * does not check its range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "encoders/Encoders.h"
#include "support/AssetFiles.h"
#include "support/CaseNames.h"

namespace {

using encoders::Bytes;
using encoders::Rgb;

std::uint32_t Le(const Bytes& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  // Starts at the last, most significant byte: 34 12 in hex gives 0x12, then 0x1234. The result
  // has room for four bytes.
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
  return v;
}

// A colour that differs in every channel from its neighbours, so a swapped channel, a flipped
// row or a shifted column shows.
Rgb ColourAt(int x, int y) {
  // The casts wrap at 256: x = 7 gives 287, stored as 31.
  return {static_cast<std::uint8_t>(40 * x + 7), static_cast<std::uint8_t>(50 * y + 3),
          static_cast<std::uint8_t>(x * y + 90)};
}

struct BmpCase {
  int bits;
  int width;
  int height;
  int paletteSize;  // indexed depths only
};

class BitmapLayout : public ::testing::TestWithParam<BmpCase> {};

// Encodes a generated picture, checks the header and padding byte by byte, then decodes it. The
// expected colours are kept top row first, whichever way the file stores its rows.
TEST_P(BitmapLayout, HeaderRowsPaddingAndPixelsReadBackExactly) {
  const BmpCase c = GetParam();
  std::vector<Rgb> expected;
  Bytes file;
  if (c.bits <= 8) {
    std::vector<Rgb> palette;
    for (int i = 0; i < c.paletteSize; ++i) palette.push_back(ColourAt(i, i + 1));
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        // Each row starts three indices further on: with 16 colours and a width of 5, row 0 is 0
        // to 4 and row 1 is 3 to 7. A row written in the wrong place is therefore noticed.
        indices.push_back(static_cast<std::uint8_t>((x + 3 * y) % c.paletteSize));
        expected.push_back(palette[indices.back()]);
      }
    file = encoders::EncodeBmpIndexed(c.width, c.height, c.bits, indices, palette);
  } else {
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) expected.push_back(ColourAt(x, y));
    const encoders::RgbPicture picture{c.width, c.height, expected};
    file = c.bits == 24 ? encoders::EncodeBmp24(picture) : encoders::EncodeBmp32(picture, 255);
  }

  // Rows are rounded up to whole groups of 32 bits: 33 pixels of 1 bit take 8 bytes, 3 pixels of
  // 24 bits take 12.
  const std::size_t stride = (static_cast<std::size_t>(c.width) * c.bits + 31) / 32 * 4;
  // 14 bytes of file header, 40 of bitmap header, then 4 for a palette entry: five colours put the
  // pixels at 74.
  const std::size_t offset = 54 + 4 * static_cast<std::size_t>(c.bits <= 8 ? c.paletteSize : 0);
  ASSERT_EQ(file.size(), offset + stride * c.height);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(Le(file, 2, 4), file.size());
  EXPECT_EQ(Le(file, 10, 4), offset);
  EXPECT_EQ(Le(file, 14, 4), 40u);
  EXPECT_EQ(Le(file, 18, 4), static_cast<std::uint32_t>(c.width));
  EXPECT_EQ(Le(file, 22, 4), static_cast<std::uint32_t>(c.height));  // bottom-up
  // One colour plane, the value the format requires; the zero at 30 below means uncompressed.
  EXPECT_EQ(Le(file, 26, 2), 1u);
  EXPECT_EQ(Le(file, 28, 2), static_cast<std::uint32_t>(c.bits));
  EXPECT_EQ(Le(file, 30, 4), 0u);
  EXPECT_EQ(Le(file, 34, 4), stride * c.height);
  EXPECT_EQ(Le(file, 46, 4), static_cast<std::uint32_t>(c.bits <= 8 ? c.paletteSize : 0));

  // Whatever lies past the last pixel's bits in a row is zero.
  const std::size_t usedBits = static_cast<std::size_t>(c.width) * c.bits;
  for (int row = 0; row < c.height; ++row) {
    const std::size_t start = offset + stride * row;
    // Pixels fill a byte from its high bit. Nine 1-bit pixels leave one bit in the second byte, so
    // the mask is 0x7F and the seven low bits have to be zero.
    if (usedBits % 8 != 0) {
      EXPECT_EQ(file[start + usedBits / 8] & (0xFF >> (usedBits % 8)), 0) << "row " << row;
    }
    // Begins at the first byte without any pixel bits: bytes 2 and 3 for those nine pixels.
    for (std::size_t at = (usedBits + 7) / 8; at < stride; ++at)
      EXPECT_EQ(file[start + at], 0) << "row " << row << " byte " << at;
  }

  const auto decoded = vortan::testing::DecodeBmp(file);
  ASSERT_TRUE(decoded.has_value());
  ASSERT_EQ(decoded->pixels.width, c.width);
  ASSERT_EQ(decoded->pixels.height, c.height);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const Rgb want = expected[static_cast<std::size_t>(y * c.width + x)];
      EXPECT_EQ(decoded->pixels.At(x, y), vortan::platform::Rgb(want.r, want.g, want.b))
          << x << "," << y;
    }
}

// Odd widths leave a part-filled last byte or pad bytes; palettes shorter than the depth allows
// are written as they are.
INSTANTIATE_TEST_SUITE_P(Depths, BitmapLayout,
                         ::testing::Values(BmpCase{1, 1, 2, 2}, BmpCase{1, 9, 2, 2},
                                           BmpCase{1, 33, 1, 1}, BmpCase{4, 1, 3, 16},
                                           BmpCase{4, 5, 2, 16}, BmpCase{4, 9, 3, 5},
                                           BmpCase{8, 3, 2, 256}, BmpCase{8, 6, 2, 7},
                                           BmpCase{24, 1, 2, 0}, BmpCase{24, 3, 3, 0},
                                           BmpCase{24, 4, 2, 0}, BmpCase{32, 3, 2, 0}),
                         [](const auto& row) {
                           const BmpCase& c = row.param;
                           return "Bits" + std::to_string(c.bits) + "_" + std::to_string(c.width) +
                                  "x" + std::to_string(c.height) +
                                  (c.paletteSize ? "_Palette" + std::to_string(c.paletteSize) : "");
                         });

TEST(BitmapFourthByte, EveryPixelCarriesTheByteAsked) {
  const std::vector<Rgb> pixels(6, Rgb{1, 2, 3});
  for (const std::uint8_t fourth : {std::uint8_t{0}, std::uint8_t{255}}) {
    const Bytes file = encoders::EncodeBmp32({3, 2, pixels}, fourth);
    // Rows of 32-bit pixels need no padding, so steps of four meet all six pixels, from 54 to 74.
    // The bytes lie blue, green, red, hence 3, 2, 1.
    for (std::size_t at = 54; at < file.size(); at += 4) {
      EXPECT_EQ(file[at], 3);
      EXPECT_EQ(file[at + 1], 2);
      EXPECT_EQ(file[at + 2], 1);
      EXPECT_EQ(file[at + 3], fourth) << "at " << at;
    }
  }
}

// Each picture read back through the directory: its size (256 written as 0), where its bitmap
// lies, the bitmap's doubled height for the mask, its pixels bottom-up and its clear mask.
TEST(IconFile, EveryPictureReadsBackThroughTheDirectory) {
  // 33 needs a mask row of 8 bytes where 16 needs 4; 256 is the largest side allowed, 1 the
  // smallest.
  const int sides[] = {16, 33, 256, 1};
  std::vector<std::vector<Rgb>> pixels;
  std::vector<encoders::RgbPicture> pictures;
  for (int side : sides) {
    auto& p = pixels.emplace_back();
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) p.push_back(ColourAt(x % 6, y % 5));
  }
  for (std::size_t i = 0; i < std::size(sides); ++i)
    pictures.push_back({sides[i], sides[i], pixels[i]});
  const Bytes ico = encoders::EncodeIco(pictures);

  ASSERT_GE(ico.size(), 6u);
  EXPECT_EQ(Le(ico, 0, 2), 0u);
  EXPECT_EQ(Le(ico, 2, 2), 1u);
  ASSERT_EQ(Le(ico, 4, 2), std::size(sides));
  // The bitmaps start behind the 6-byte header and the 16-byte entries, at 70 for four pictures.
  // They have to follow one another without gaps, and the last has to end the file.
  std::size_t expectedAt = 6 + 16 * std::size(sides);
  for (std::size_t i = 0; i < std::size(sides); ++i) {
    SCOPED_TRACE(sides[i]);
    const auto side = static_cast<std::size_t>(sides[i]);
    const std::size_t entry = 6 + 16 * i;
    EXPECT_EQ(ico[entry], side % 256);
    EXPECT_EQ(ico[entry + 1], side % 256);
    EXPECT_EQ(Le(ico, entry + 6, 2), 32u);
    const std::size_t size = Le(ico, entry + 8, 4);
    const std::size_t at = Le(ico, entry + 12, 4);
    const std::size_t maskStride = (side + 31) / 32 * 4;
    ASSERT_EQ(at, expectedAt);
    // Header, pixels and mask: a side of 16 gives 40 + 1024 + 64 = 1128.
    ASSERT_EQ(size, 40 + side * side * 4 + maskStride * side);
    ASSERT_LE(at + size, ico.size());
    expectedAt += size;
    EXPECT_EQ(Le(ico, at, 4), 40u);
    EXPECT_EQ(Le(ico, at + 4, 4), side);
    EXPECT_EQ(Le(ico, at + 8, 4), 2 * side);
    for (std::size_t y = 0; y < side; ++y)
      for (std::size_t x = 0; x < side; ++x) {
        // The top row is stored last: with a side of 16, the pixel at 0,0 lies 40 + 960 bytes into
        // the bitmap.
        const std::size_t p = at + 40 + ((side - 1 - y) * side + x) * 4;
        const Rgb want = pixels[i][y * side + x];
        // The extra parentheses keep the macro from splitting its argument at the commas inside
        // the braces.
        ASSERT_EQ((Rgb{ico[p + 2], ico[p + 1], ico[p]}), want) << x << "," << y;
        ASSERT_EQ(ico[p + 3], 255);
      }
    for (std::size_t m = at + 40 + side * side * 4; m < at + size; ++m) ASSERT_EQ(ico[m], 0);
  }
  EXPECT_EQ(expectedAt, ico.size());
}

TEST(BitmapMisuse, CallsThatCannotMakeAValidFileAreRefused) {
  const std::vector<Rgb> two(2);
  const std::vector<Rgb> seventeen(17);
  const std::vector<std::uint8_t> fourIndices{0, 1, 2, 3};
  const std::vector<std::uint8_t> pastPalette{0, 2};
  // Seventeen colours do not fit 4 bits. The next three calls fail in turn for an index of 2 with
  // two colours, a depth that has no palette, and four indices where 3 x 2 needs six.
  EXPECT_THROW(encoders::EncodeBmpIndexed(2, 2, 4, fourIndices, seventeen), std::invalid_argument);
  EXPECT_THROW(encoders::EncodeBmpIndexed(2, 1, 4, pastPalette, two), std::invalid_argument);
  EXPECT_THROW(encoders::EncodeBmpIndexed(2, 2, 24, fourIndices, two), std::invalid_argument);
  EXPECT_THROW(encoders::EncodeBmpIndexed(3, 2, 8, fourIndices, seventeen), std::invalid_argument);
  EXPECT_THROW(encoders::EncodeBmp24({2, 2, two}), std::invalid_argument);
  const std::vector<Rgb> wide(257);
  // The directory has one byte for a side, with 0 standing for 256, so 257 cannot be written.
  EXPECT_THROW(encoders::EncodeIco(std::vector<encoders::RgbPicture>{{257, 1, wide}}),
               std::invalid_argument);
  EXPECT_THROW(encoders::EncodeIco({}), std::invalid_argument);
  EXPECT_THROW(encoders::EncodeJpeg({0, 0, {}}, 90, encoders::Chroma::Full), std::invalid_argument);
}

// The sampling factors of the first (luma) component in the frame header.
int LumaSampling(const Bytes& jpeg) {
  // Looks for the marker FF C0 or FF C1; the sampling byte lies 11 bytes on, after length,
  // precision, height, width, component count and id. The bound keeps that read inside the file,
  // and -1 matches neither expected value.
  for (std::size_t at = 2; at + 12 < jpeg.size(); ++at)
    if (jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC1)) return jpeg[at + 11];
  return -1;
}

TEST(JpegEncoding, ChromaOptionSetsTheSamplingAndTheBytesRepeat) {
  std::vector<Rgb> pixels;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) pixels.push_back(x < 12 ? Rgb{220, 20, 20} : Rgb{20, 20, 220});
  const encoders::RgbPicture picture{24, 16, pixels};
  const struct {
    encoders::Chroma chroma;
    // Horizontal factor in the high four bits, vertical in the low: 0x22 gives luma two samples
    // each way.
    int sampling;
  } cases[] = {{encoders::Chroma::Full, 0x11}, {encoders::Chroma::Subsampled, 0x22}};
  for (const auto& c : cases) {
    const Bytes file = encoders::EncodeJpeg(picture, 95, c.chroma);
    EXPECT_EQ(file, encoders::EncodeJpeg(picture, 95, c.chroma));
    EXPECT_EQ(LumaSampling(file), c.sampling);
    const auto decoded = vortan::testing::DecodeJpeg(file);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 24);
    EXPECT_EQ(decoded->height, 16);
    // Away from the edge between the two blocks the colours come back close.
    EXPECT_NEAR(vortan::platform::RedOf(decoded->At(2, 8)), 220, 12);
    EXPECT_NEAR(vortan::platform::BlueOf(decoded->At(21, 8)), 220, 12);
  }
}

TEST(WaveEncoding, FormatFieldsDataAndPaddingAreWhatTheReaderExpects) {
  // 11 and 9 bytes are odd and call for a pad byte; 0 leaves an empty data chunk.
  const struct {
    std::size_t dataBytes;
    encoders::WaveFormat format;
  } cases[] = {{200, {44100, 16, 1}},
               {11, {11025, 8, 1}},
               {12, {48000, 16, 2}},
               {9, {8000, 24, 3}},
               {0, {22050, 8, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dataBytes);
    std::vector<std::uint8_t> data(c.dataBytes);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 + 1);
    const Bytes file = encoders::EncodeWave(data, c.format);
    // 12 bytes of RIFF header, 24 of format chunk and 8 of data header make 44; 11 data bytes give
    // 44 + 11 + 1 = 56.
    EXPECT_EQ(file.size(), 44 + c.dataBytes + c.dataBytes % 2);
    if (c.dataBytes % 2) {
      EXPECT_EQ(file.back(), 0) << "the pad byte";
    }
    const auto wave = vortan::testing::DecodeWave(file);
    ASSERT_TRUE(wave.has_value());
    EXPECT_TRUE(wave->riffSizeMatches);
    EXPECT_EQ(wave->chunks, (std::vector<std::string>{"fmt ", "data"}));
    // Bytes in one sample of all channels: 3 channels of 24 bits make 9, and at 8000 a second
    // 72000 bytes.
    const int block = c.format.channels * c.format.bits / 8;
    EXPECT_EQ(wave->formatTag, 1);
    EXPECT_EQ(wave->channels, c.format.channels);
    EXPECT_EQ(wave->rate, c.format.rate);
    EXPECT_EQ(wave->blockAlign, block);
    EXPECT_EQ(wave->byteRate, c.format.rate * block);
    EXPECT_EQ(wave->bits, c.format.bits);
    EXPECT_EQ(std::vector<std::uint8_t>(wave->data.begin(), wave->data.end()), data);
  }
}

TEST(WaveEncoding, SixteenBitSamplesAreStoredLittleEndianWithTheirSign) {
  // 258 is 0x0102 and would come back as 513 with its bytes swapped; the two extremes show a lost
  // sign.
  const std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768, 258};
  const Bytes file = encoders::EncodeWave16(samples, 44100);  // the wave's data points into it
  const auto wave = vortan::testing::DecodeWave(file);
  ASSERT_TRUE(wave.has_value());
  EXPECT_EQ(wave->bits, 16);
  EXPECT_EQ(vortan::testing::Samples(*wave), (std::vector<int>{0, 1, -1, 32767, -32768, 258}));
}

}  // namespace
