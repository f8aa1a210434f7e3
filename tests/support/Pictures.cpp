#include "support/Pictures.h"

#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace vortan {

using platform::Pixel;
using platform::Pixmap;
using platform::Rgb;

Pixmap PictureFromRows(std::initializer_list<std::string_view> rows) {
  const int height = static_cast<int>(rows.size());
  const int width = height ? static_cast<int>(rows.begin()->size()) : 0;
  Pixmap p(width, height);
  int y = 0;
  for (std::string_view row : rows) {
    if (static_cast<int>(row.size()) != width) throw std::invalid_argument("ragged picture");
    for (int x = 0; x < width; ++x) {
      Pixel c = 0;
      switch (row[static_cast<std::size_t>(x)]) {
        case '.':
          c = Rgb(255, 255, 255);
          break;
        case '#':
          c = Rgb(0, 0, 0);
          break;
        case 'r':
          c = Rgb(255, 0, 0);
          break;
        case 'g':
          c = Rgb(0, 255, 0);
          break;
        case 'b':
          c = Rgb(0, 0, 255);
          break;
        case 'm':
          c = Rgb(252, 0, 252);
          break;
        case 't':
          c = Rgb(0, 128, 128);
          break;
        default:
          throw std::invalid_argument("unknown picture letter");
      }
      p.At(x, y) = c;
    }
    ++y;
  }
  return p;
}

platform::TPictureCollectionItem MemoryItem(std::string name, Pixmap picture, int cellWidth,
                                            int cellHeight, bool transparent,
                                            platform::TColor key) {
  return platform::TPictureCollectionItem(
      {std::move(name), cellWidth, cellHeight, transparent, key}, std::move(picture));
}

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Pixmap& picture, int bitsPerPixel) {
  std::vector<Pixel> palette;
  if (bitsPerPixel == 8) {
    palette = picture.pixels;
    std::ranges::sort(palette);
    palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
    if (palette.size() > 256) throw std::invalid_argument("too many colours for 8 bits");
    palette.resize(256, 0);
  }
  const auto bytesPerPixel = static_cast<std::uint32_t>(bitsPerPixel / 8);
  const auto rowBytes = (static_cast<std::uint32_t>(picture.width) * bytesPerPixel + 3) & ~3u;
  const auto paletteBytes = static_cast<std::uint32_t>(palette.size() * 4);
  const std::uint32_t dataOffset = 14 + 40 + paletteBytes;
  const std::uint32_t dataBytes = rowBytes * static_cast<std::uint32_t>(picture.height);

  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, dataOffset + dataBytes);
  Put32(out, 0);
  Put32(out, dataOffset);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(picture.width));
  Put32(out, static_cast<std::uint32_t>(picture.height));
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(bitsPerPixel));
  Put32(out, 0);  // uncompressed
  Put32(out, dataBytes);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, bitsPerPixel == 8 ? 256 : 0);
  Put32(out, 0);
  for (Pixel c : palette) Put32(out, c);  // blue, green, red, 0 in memory
  for (int y = picture.height - 1; y >= 0; --y) {
    const std::size_t start = out.size();
    for (int x = 0; x < picture.width; ++x) {
      const Pixel c = picture.At(x, y);
      if (bitsPerPixel == 8) {
        out.push_back(static_cast<std::uint8_t>(std::ranges::find(palette, c) - palette.begin()));
        continue;
      }
      out.push_back(platform::BlueOf(c));
      out.push_back(platform::GreenOf(c));
      out.push_back(platform::RedOf(c));
      if (bitsPerPixel == 32) out.push_back(0);
    }
    out.resize(start + rowBytes, 0);
  }
  return out;
}

std::vector<std::uint8_t> EncodeJpeg(const Pixmap& picture, int quality) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(picture.width);
  cinfo.image_height = static_cast<JDIMENSION>(picture.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // No chroma subsampling, so that small blocks of solid colour come back close to exact.
  for (int c = 0; c < 3; ++c)
    cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> line(static_cast<std::size_t>(picture.width) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    const Pixel* src = picture.Row(static_cast<int>(cinfo.next_scanline));
    for (int x = 0; x < picture.width; ++x) {
      line[static_cast<std::size_t>(3 * x)] = platform::RedOf(src[x]);
      line[static_cast<std::size_t>(3 * x + 1)] = platform::GreenOf(src[x]);
      line[static_cast<std::size_t>(3 * x + 2)] = platform::BlueOf(src[x]);
    }
    JSAMPROW row = line.data();
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<std::uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

}  // namespace vortan
