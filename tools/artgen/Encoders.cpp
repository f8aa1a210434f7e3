/*
 * Turns pixels and samples into complete BMP, JPEG and WAVE files held in memory. The BMP and WAVE
 * encoders append little-endian fields to one growing buffer, so the order of the calls is the
 * file layout; BmpHeader announces sizes that its callers must then match with palette and rows.
 * The JPEG encoder leaves the format to libjpeg and feeds it one row at a time. A libjpeg error
 * ends the process, so callers get no error to handle.
 */
#include "Encoders.h"

#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>

namespace artgen {
namespace {

// Low byte first, so 0x1234 is stored as 34 12; bits above the sixteenth are dropped.
void Put16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFFu);
  Put16(out, v >> 16);
}

// The parameter type accepts only arrays of five chars: a four-letter tag and its closing null,
// which is not written.
void PutTag(Bytes& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Rows are padded to whole 32-bit units: 5 pixels at 24 bits are 120 bits, which rounds up to 4
// units, or 16 bytes.
std::size_t RowStride(int width, int bitsPerPixel) {
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32 * 4;
}

// File header and BITMAPINFOHEADER; `paletteEntries` RGBQUADs follow.
Bytes BmpHeader(int width, int height, int bitsPerPixel, int paletteEntries) {
  const auto imageSize =
      static_cast<std::uint32_t>(RowStride(width, bitsPerPixel) * static_cast<std::size_t>(height));
  // Pixel data starts after the 14-byte file header, the 40-byte info header and the palette: at
  // 54 without a palette, at 118 with 16 entries.
  const auto offset = static_cast<std::uint32_t>(14 + 40 + 4 * paletteEntries);
  Bytes out;
  out.reserve(offset + imageSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + imageSize);
  Put32(out, 0);
  Put32(out, offset);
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
  Put32(out, 0);
  return out;
}

Bytes EncodeBmpDirect(const RgbImage& image, int bitsPerPixel) {
  Bytes out = BmpHeader(image.width, image.height, bitsPerPixel, 0);
  const std::size_t stride = RowStride(image.width, bitsPerPixel);
  // The last row goes out first, to match the positive height in the header.
  for (int y = image.height - 1; y >= 0; --y) {
    const std::size_t rowStart = out.size();
    for (int x = 0; x < image.width; ++x) {
      const Rgb c = image.At(x, y);
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
      if (bitsPerPixel == 32) out.push_back(255);
    }
    // Pads with zeros up to the stride: 5 pixels at 24 bits fill 15 bytes and get one more. At 32
    // bits there is nothing to add.
    out.resize(rowStart + stride, 0);
  }
  return out;
}

}  // namespace

Bytes EncodeBmp24(const RgbImage& image) {
  return EncodeBmpDirect(image, 24);
}
Bytes EncodeBmp32(const RgbImage& image) {
  return EncodeBmpDirect(image, 32);
}

// `indices` must hold width * height entries, rows top to bottom; only the low four bits of each
// are stored.
Bytes EncodeBmp4(int width, int height, std::span<const std::uint8_t> indices,
                 const std::array<Rgb, 16>& palette) {
  Bytes out = BmpHeader(width, height, 4, 16);
  for (const Rgb& c : palette) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  const std::size_t stride = RowStride(width, 4);
  for (int y = height - 1; y >= 0; --y) {
    const std::size_t rowStart = out.size();
    for (int x = 0; x < width; x += 2) {
      // The left pixel takes the high half of the byte. An odd width pairs its last pixel with 0,
      // so a row of 1 2 3 4 5 becomes the hex bytes 12 34 50, then padding.
      const auto at = [&](int px) {
        return px < width ? indices[static_cast<std::size_t>(y * width + px)] & 0x0F : 0;
      };
      out.push_back(static_cast<std::uint8_t>((at(x) << 4) | at(x + 1)));
    }
    out.resize(rowStart + stride, 0);
  }
  return out;
}

Bytes EncodeJpeg(const RgbImage& image, int quality, bool fullChroma) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // The error manager must be in place before jpeg_create_compress, which can already report
  // through it.
  info.err = jpeg_std_error(&errors);
  // Writing to memory cannot fail short of running out of it: report and stop.
  errors.error_exit = [](j_common_ptr) {
    std::fputs("artgen: JPEG encoding failed\n", stderr);
    // libjpeg requires that error_exit does not return to it.
    std::abort();
  };
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first. They also reset the quality and
  // sampling, so those are chosen afterwards.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  info.dct_method = JDCT_ISLOW;
  info.optimize_coding = TRUE;
  info.write_JFIF_header = TRUE;
  if (fullChroma) {
    // By default libjpeg stores chroma at half resolution in both directions; 1 by 1 sampling for
    // all three components keeps it at full size.
    for (int c = 0; c < 3; ++c) {
      info.comp_info[c].h_samp_factor = 1;
      info.comp_info[c].v_samp_factor = 1;
    }
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(image.width) * 3);
  // jpeg_write_scanlines advances next_scanline, and that is what ends this loop.
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < image.width; ++x) {
      const Rgb c = image.At(x, y);
      row[static_cast<std::size_t>(x) * 3] = c.r;
      row[static_cast<std::size_t>(x) * 3 + 1] = c.g;
      row[static_cast<std::size_t>(x) * 3 + 2] = c.b;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  // Finishing flushes the remaining data and sets the final buffer and size, so the copy has to
  // wait for it. The memory destination allocates with malloc and leaves the buffer to the caller,
  // hence the free below.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

namespace {

Bytes WaveImage(std::span<const std::uint8_t> data, int rate, int bits) {
  const std::uint32_t blockAlign = static_cast<std::uint32_t>(bits / 8);
  const auto dataSize = static_cast<std::uint32_t>(data.size());
  // The pad byte counts in the RIFF size but not in the data size: 3 bytes of samples give 40 and
  // 3, in a file of 48 bytes.
  const std::uint32_t padded = dataSize + (dataSize & 1u);
  Bytes out;
  out.reserve(44 + padded);
  PutTag(out, "RIFF");
  Put32(out, 4 + 8 + 16 + 8 + padded);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<std::uint32_t>(rate));
  Put32(out, static_cast<std::uint32_t>(rate) * blockAlign);
  Put16(out, blockAlign);
  Put16(out, static_cast<std::uint32_t>(bits));
  PutTag(out, "data");
  Put32(out, dataSize);
  out.insert(out.end(), data.begin(), data.end());
  if (padded != dataSize) out.push_back(0);
  return out;
}

}  // namespace

Bytes EncodeWave16(std::span<const std::int16_t> samples, int rate) {
  Bytes data;
  data.reserve(samples.size() * 2);
  // The cast keeps the two's complement bits, so -2 is stored as FE FF.
  for (std::int16_t s : samples) Put16(data, static_cast<std::uint16_t>(s));
  return WaveImage(data, rate, 16);
}

// 8-bit WAVE samples are unsigned, so they go in unchanged.
Bytes EncodeWave8(std::span<const std::uint8_t> samples, int rate) {
  return WaveImage(samples, rate, 8);
}

}  // namespace artgen
