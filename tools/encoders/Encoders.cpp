/*
 * Builds complete files in memory as byte vectors: uncompressed bitmaps, icons, JPEGs and PCM WAVE
 * sounds. Headers are put together field by field with Put16 and Put32, low byte first, whatever
 * the machine's own byte order. BmpHeader and RowStride serve both bitmap paths, and EncodeIco
 * takes the finished 32-bit bitmap apart again to make its images. JPEG compression is left to
 * libjpeg, which gets one row at a time. Pictures whose size and pixel count disagree are refused
 * with std::invalid_argument before anything is encoded from them.
 */
#include "encoders/Encoders.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

// libjpeg's header needs FILE declared before it.
#include <jpeglib.h>

namespace encoders {
namespace {

// The casts keep one byte each, so bits above the sixteenth are dropped: 0x12345 goes out as 45
// 23.
void Put16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFFu);
  Put16(out, v >> 16);
}

// The parameter type accepts only arrays of five chars, that is four-letter literals, and the
// closing zero is not written.
void PutTag(Bytes& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Rounds the row's bits up to whole 32-bit words and returns bytes. Three pixels at 24 bits are 72
// bits, (72 + 31) / 32 = 3 words, so 12 bytes.
std::size_t RowStride(int width, int bitsPerPixel) {
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32 * 4;
}

// The signs are tested first, because a negative side cast to size_t would turn into a huge
// number.
void CheckSize(int width, int height, std::size_t pixels) {
  if (width <= 0 || height <= 0 ||
      pixels != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    throw std::invalid_argument("picture size does not match its pixels");
}

// File header and BITMAPINFOHEADER; `paletteEntries` RGBQUADs follow.
Bytes BmpHeader(int width, int height, int bitsPerPixel, std::size_t paletteEntries) {
  const auto imageSize =
      static_cast<std::uint32_t>(RowStride(width, bitsPerPixel) * static_cast<std::size_t>(height));
  // The pixels start after the 14-byte file header, the 40-byte info header and four bytes for
  // each colour: with two colours, at byte 62.
  const auto offset = static_cast<std::uint32_t>(14 + 40 + 4 * paletteEntries);
  Bytes out;
  out.reserve(offset + imageSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + imageSize);
  Put32(out, 0);
  Put32(out, offset);
  // The info header begins here with its own size. EncodeIco cuts off the 14 bytes before this
  // point, so the layout up to here has to stay as it is.
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));  // positive: rows stored bottom-up
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(bitsPerPixel));
  Put32(out, 0);  // BI_RGB
  Put32(out, imageSize);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  Put32(out, static_cast<std::uint32_t>(paletteEntries));
  // Zero important colours means that all of them matter.
  Put32(out, 0);
  return out;
}

Bytes EncodeBmpDirect(const RgbPicture& picture, int bitsPerPixel, std::uint8_t fourthByte) {
  CheckSize(picture.width, picture.height, picture.pixels.size());
  Bytes out = BmpHeader(picture.width, picture.height, bitsPerPixel, 0);
  const std::size_t stride = RowStride(picture.width, bitsPerPixel);
  for (int y = picture.height - 1; y >= 0; --y) {
    const std::size_t rowStart = out.size();
    // The cast makes the product a size_t, so the row's offset is not worked out in int.
    const Rgb* row = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
    for (int x = 0; x < picture.width; ++x) {
      out.push_back(row[x].b);
      out.push_back(row[x].g);
      out.push_back(row[x].r);
      if (bitsPerPixel == 32) out.push_back(fourthByte);
    }
    // Fills the row with zeros up to the stride: three 24-bit pixels take 9 bytes and get 3 more.
    // A 32-bit row already ends on the boundary and does not change.
    out.resize(rowStart + stride, 0);
  }
  return out;
}

}  // namespace

Bytes EncodeBmp24(const RgbPicture& picture) {
  return EncodeBmpDirect(picture, 24, 0);
}

Bytes EncodeBmp32(const RgbPicture& picture, std::uint8_t fourthByte) {
  return EncodeBmpDirect(picture, 32, fourthByte);
}

Bytes EncodeIco(std::span<const RgbPicture> pictures) {
  if (pictures.empty()) throw std::invalid_argument("an icon holds at least one picture");
  Bytes out;
  Put16(out, 0);
  Put16(out, 1);  // an icon, not a cursor
  Put16(out, static_cast<std::uint32_t>(pictures.size()));
  std::vector<Bytes> images;
  // Image data starts after the 6-byte header and one 16-byte entry for each picture, at byte 38
  // for two pictures. All entries come before the first image, so the images wait in a vector
  // while their offsets are written.
  auto at = static_cast<std::uint32_t>(6 + 16 * pictures.size());
  for (const RgbPicture& picture : pictures) {
    if (picture.width > 256 || picture.height > 256)
      throw std::invalid_argument("an icon's picture is at most 256 pixels a side");
    // The bitmap without its file header; its height counts the mask's rows too.
    const Bytes bmp = EncodeBmpDirect(picture, 32, 255);
    // Without the file header, byte 0 is the info header's size field, byte 4 the width and byte 8
    // the height, which is replaced below.
    Bytes image(bmp.begin() + 14, bmp.end());
    const auto doubled = static_cast<std::uint32_t>(picture.height * 2);
    for (int i = 0; i < 4; ++i) image[8 + i] = static_cast<std::uint8_t>(doubled >> (8 * i));
    // The mask, all clear, one bit a pixel, added byte by byte: GCC 12 at -O3 warns of a memset
    // past any object's size for a resize here, which cannot happen.
    const std::size_t maskBytes =
        RowStride(picture.width, 1) * static_cast<std::size_t>(picture.height);
    // Mask rows are padded to four bytes like other bitmap rows, so a 16 by 16 picture has 16 * 4
    // = 64 mask bytes.
    for (std::size_t i = 0; i < maskBytes; ++i) image.push_back(0);
    // 256 is written as 0 in the directory's one byte.
    out.push_back(static_cast<std::uint8_t>(picture.width & 0xFF));
    out.push_back(static_cast<std::uint8_t>(picture.height & 0xFF));
    out.push_back(0);  // no palette
    out.push_back(0);
    Put16(out, 1);   // planes
    Put16(out, 32);  // bits a pixel
    Put32(out, static_cast<std::uint32_t>(image.size()));
    Put32(out, at);
    // The next image begins where this one ends, which holds only while the images are appended in
    // the order of their entries.
    at += static_cast<std::uint32_t>(image.size());
    images.push_back(std::move(image));
  }
  for (const Bytes& image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}

Bytes EncodeBmpIndexed(int width, int height, int bitsPerPixel,
                       std::span<const std::uint8_t> indices, std::span<const Rgb> palette) {
  if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8)
    throw std::invalid_argument("indexed bitmaps have 1, 4 or 8 bits a pixel");
  CheckSize(width, height, indices.size());
  const std::size_t entries = std::size_t{1} << bitsPerPixel;
  if (palette.empty() || palette.size() > entries)
    throw std::invalid_argument("palette does not fit the bits a pixel");
  // Checking every index first means that each one fits its bits below and cannot spill into a
  // neighbouring pixel when packed.
  for (std::uint8_t i : indices)
    if (i >= palette.size()) throw std::invalid_argument("pixel index past the palette");

  Bytes out = BmpHeader(width, height, bitsPerPixel, palette.size());
  for (const Rgb& c : palette) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  const std::size_t stride = RowStride(width, bitsPerPixel);
  const int perByte = 8 / bitsPerPixel;
  for (int y = height - 1; y >= 0; --y) {
    const std::size_t rowStart = out.size();
    for (int x = 0; x < width; x += perByte) {
      int packed = 0;
      // The leftmost pixel takes the highest bits; a short last byte is filled with zeros.
      for (int k = 0; k < perByte; ++k) {
        const int px = x + k;
        const int index =
            px < width ? indices[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(px)]
                       : 0;
        // At 4 bits the shifts are 4 and 0, at 1 bit they run from 7 down to 0. Three 1-bit pixels
        // 1, 0, 1 give 0x80 | 0x20 = 0xA0.
        packed |= index << (8 - bitsPerPixel * (k + 1));
      }
      out.push_back(static_cast<std::uint8_t>(packed));
    }
    out.resize(rowStart + stride, 0);
  }
  return out;
}

Bytes EncodeJpeg(const RgbPicture& picture, int quality, Chroma chroma) {
  CheckSize(picture.width, picture.height, picture.pixels.size());
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // The error manager has to be set before jpeg_create_compress, which already reports its errors
  // through it.
  info.err = jpeg_std_error(&errors);
  // Writing to memory cannot fail short of running out of it: report and stop.
  errors.error_exit = [](j_common_ptr) {
    // libjpeg does not expect this handler to return, so it ends the process.
    std::fputs("JPEG encoding failed\n", stderr);
    std::abort();
  };
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer libjpeg allocates the memory itself and replaces it as the output grows.
  // The pointer and size are final only after jpeg_finish_compress.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(picture.width);
  info.image_height = static_cast<JDIMENSION>(picture.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set before. They also overwrite the
  // compression settings, so the choices below have to come after.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  info.dct_method = JDCT_ISLOW;
  info.optimize_coding = TRUE;
  info.write_JFIF_header = TRUE;
  // The defaults sample brightness at 2x2 against 1x1 for the colour components. Equal factors for
  // all three keep colour at full resolution.
  if (chroma == Chroma::Full) {
    for (int c = 0; c < 3; ++c) {
      info.comp_info[c].h_samp_factor = 1;
      info.comp_info[c].v_samp_factor = 1;
    }
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.width) * 3);
  // jpeg_write_scanlines advances next_scanline, which both ends the loop and picks the source
  // row.
  while (info.next_scanline < info.image_height) {
    const Rgb* src = picture.pixels.data() + std::size_t{info.next_scanline} * picture.width;
    for (int x = 0; x < picture.width; ++x) {
      row[static_cast<std::size_t>(x) * 3] = src[x].r;
      row[static_cast<std::size_t>(x) * 3 + 1] = src[x].g;
      row[static_cast<std::size_t>(x) * 3 + 2] = src[x].b;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // jpeg_destroy_compress does not free the memory destination's buffer, so it is copied here and
  // then released with free.
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

Bytes EncodeWave(std::span<const std::uint8_t> data, const WaveFormat& format) {
  const auto blockAlign = static_cast<std::uint32_t>(format.channels * format.bits / 8);
  const auto dataSize = static_cast<std::uint32_t>(data.size());
  // Rounds up to an even length: 3 bytes become 4, while 4 stay 4.
  const std::uint32_t padded = dataSize + (dataSize & 1u);
  Bytes out;
  out.reserve(44 + padded);
  PutTag(out, "RIFF");
  // Counts everything after this field: the WAVE tag, the format chunk's header and body, the data
  // chunk's header and the padded data. The pad byte counts here but not in the data chunk's own
  // size.
  Put32(out, 4 + 8 + 16 + 8 + padded);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<std::uint32_t>(format.channels));
  Put32(out, static_cast<std::uint32_t>(format.rate));
  Put32(out, static_cast<std::uint32_t>(format.rate) * blockAlign);
  Put16(out, blockAlign);
  Put16(out, static_cast<std::uint32_t>(format.bits));
  PutTag(out, "data");
  Put32(out, dataSize);
  out.insert(out.end(), data.begin(), data.end());
  if (padded != dataSize) out.push_back(0);
  return out;
}

Bytes EncodeWave16(std::span<const std::int16_t> samples, int rate) {
  Bytes data;
  data.reserve(samples.size() * 2);
  // The cast to unsigned keeps the two's complement bits, so -2 is stored as FE FF.
  for (std::int16_t s : samples) Put16(data, static_cast<std::uint16_t>(s));
  return EncodeWave(data, {rate, 16, 1});
}

}  // namespace encoders
