/*
 * Reads asset files and unpacks BMP, JPEG and WAVE bytes for the tests. The BMP and WAVE decoders
 * pick fields out by hand through Le16 and Le32, the JPEG one drives libjpeg, and each returns
 * nullopt for a form it refuses. A decoded Wave only views the caller's bytes, so these must
 * outlive it and any later call to Samples.
 */
#include "support/AssetFiles.h"

#include <jpeglib.h>

#include <csetjmp>
#include <fstream>
#include <iterator>

namespace vortan::testing {
namespace {

// Joins the bytes low one first, whatever the host's byte order: 34 12 gives 0x1234. The caller
// keeps at + 1 inside the span.
std::uint32_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8;
}
std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
  return Le16(b, at) | Le16(b, at + 2) << 16;
}

}  // namespace

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadAssetFile(const std::string& name) {
  std::ifstream in(std::string(VORTAN_ASSET_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<Bitmap> DecodeBmp(std::span<const std::uint8_t> b) {
  // 54 bytes are the 14-byte file header plus a 40-byte info header, which covers the fixed fields
  // read below.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
  const std::uint32_t offset = Le32(b, 10), headerSize = Le32(b, 14);
  const auto width = static_cast<std::int32_t>(Le32(b, 18));
  const auto rawHeight = static_cast<std::int32_t>(Le32(b, 22));
  const int bits = static_cast<int>(Le16(b, 28));
  const std::uint32_t compression = Le32(b, 30);
  if (headerSize < 40 || width <= 0 || rawHeight == 0) return std::nullopt;
  // BI_RGB, or BI_BITFIELDS with the standard masks for 32 bits.
  if (compression == 3) {
    if (bits != 32 || Le32(b, 54) != 0x00FF0000u || Le32(b, 58) != 0x0000FF00u ||
        Le32(b, 62) != 0x000000FFu)
      return std::nullopt;
  } else if (compression != 0) {
    return std::nullopt;
  }
  // A positive height means the last picture row is stored first; a negative one means top row
  // first.
  const bool bottomUp = rawHeight > 0;
  const int height = bottomUp ? rawHeight : -rawHeight;
  Bitmap out;
  out.bitsPerPixel = bits;
  if (bits <= 8) {
    const std::uint32_t used = Le32(b, 46);
    // A count of zero stands for the full table, so 4 bits give 16 entries.
    out.paletteSize = used != 0 ? static_cast<int>(used) : 1 << bits;
  }
  const std::size_t paletteAt = 14 + headerSize;
  // Rows are padded to four bytes: 3 pixels of 24 bits need 9 bytes and take (72 + 31) / 32 * 4 =
  // 12.
  const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  if (b.size() < offset + stride * static_cast<std::size_t>(height)) return std::nullopt;
  out.pixels = platform::Pixmap(width, height);
  for (int y = 0; y < height; ++y) {
    const std::size_t row =
        offset + stride * static_cast<std::size_t>(bottomUp ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      platform::Pixel p = 0;
      if (bits >= 24) {
        const std::size_t at = row + static_cast<std::size_t>(x) * (bits / 8);
        // Colours are stored blue, green, red.
        p = platform::Rgb(b[at + 2], b[at + 1], b[at]);
        if (bits == 32 && b[at + 3] != 255) out.everyAlphaOpaque = false;
      } else if (bits == 4 || bits == 8 || bits == 1) {
        const std::size_t bit = static_cast<std::size_t>(x) * bits;
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 5 starts at bit 20: byte 2,
        // shift 0, the low half.
        const int shift = 8 - bits - static_cast<int>(bit % 8);
        const int index = (b[row + bit / 8] >> shift) & ((1 << bits) - 1);
        if (index >= out.paletteSize) return std::nullopt;
        const std::size_t entry = paletteAt + 4 * static_cast<std::size_t>(index);
        p = platform::Rgb(b[entry + 2], b[entry + 1], b[entry]);
      } else {
        return std::nullopt;
      }
      out.pixels.At(x, y) = p;
    }
  }
  return out;
}

namespace {

struct JpegErrors {
  // This must stay the first member, because error_exit casts its address back to the whole
  // JpegErrors.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

}  // namespace

std::optional<platform::Pixmap> DecodeJpeg(std::span<const std::uint8_t> bytes) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  // libjpeg's own error_exit ends the process, and a replacement must not return, so this one
  // jumps back to the setjmp below.
  errors.manager.error_exit = [](j_common_ptr common) {
    std::longjmp(reinterpret_cast<JpegErrors*>(common->err)->jump, 1);
  };
  // Everything with a destructor lives outside the stretch that a failed decode jumps over.
  platform::Pixmap out;
  std::vector<std::uint8_t> row;
  if (setjmp(errors.jump)) {
    // Since info starts zeroed, destroying it is valid even when its creation failed.
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (info.num_components != 3) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  out = platform::Pixmap(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  row.resize(info.output_width * 3);
  while (info.output_scanline < info.output_height) {
    // The row number is taken before the read, which advances output_scanline.
    const int y = static_cast<int>(info.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    for (int x = 0; x < out.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(x) * 3;
      out.At(x, y) = platform::Rgb(row[at], row[at + 1], row[at + 2]);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return out;
}

std::optional<Wave> DecodeWave(std::span<const std::uint8_t> b) {
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return std::nullopt;
  Wave w;
  // The RIFF size leaves out its own first 8 bytes: a 44-byte file states 36.
  w.riffSizeMatches = Le32(b, 4) + 8 == b.size();
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id(b.begin() + static_cast<std::ptrdiff_t>(at),
                         b.begin() + static_cast<std::ptrdiff_t>(at + 4));
    const std::uint32_t size = Le32(b, at + 4);
    if (at + 8 + size > b.size()) return std::nullopt;
    w.chunks.push_back(id);
    if (id == "fmt " && size >= 16) {
      w.formatTag = static_cast<int>(Le16(b, at + 8));
      w.channels = static_cast<int>(Le16(b, at + 10));
      w.rate = static_cast<int>(Le32(b, at + 12));
      w.byteRate = static_cast<int>(Le32(b, at + 16));
      w.blockAlign = static_cast<int>(Le16(b, at + 20));
      w.bits = static_cast<int>(Le16(b, at + 22));
      // The longer format chunk is listed as "fmt (long)", so a comparison of chunk names tells it
      // from the plain 16-byte form.
      if (size != 16) w.chunks.back() += "(long)";
    } else if (id == "data") {
      w.data = b.subspan(at + 8, size);
    }
    // A 5-byte chunk moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1u);  // chunks are padded to an even length
  }
  // This marks a tail too short for a chunk header, and also a last odd chunk without its padding
  // byte, where at ends past the file.
  if (at != b.size()) w.chunks.push_back("(trailing bytes)");
  return w;
}

std::vector<int> Samples(const Wave& wave) {
  std::vector<int> out;
  if (wave.bits == 16) {
    // The cast restores the sign, so FF FF becomes -1; an odd last byte is dropped. Depths other
    // than 16 and 8 give no samples.
    for (std::size_t i = 0; i + 1 < wave.data.size(); i += 2)
      out.push_back(static_cast<std::int16_t>(Le16(wave.data, i)));
  } else if (wave.bits == 8) {
    for (std::uint8_t v : wave.data) out.push_back(int{v} - 128);
  }
  return out;
}

}  // namespace vortan::testing
