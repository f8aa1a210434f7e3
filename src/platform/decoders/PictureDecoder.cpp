#include "platform/decoders/PictureDecoder.h"

#include <SDL.h>
// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/engine/Error.h"

namespace vortan::platform {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kLargestInfoHeaderBytes = 124;
// Well over the largest picture of the game, the 800 x 600 backdrop, and small enough that no
// header can make the decoder allocate more than some tens of megabytes.
constexpr std::int64_t kLargestSide = 2048;

enum BmpCompression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

[[noreturn]] void BadBitmap(const std::string& what) {
  throw PlatformError("bad bitmap: " + what);
}

// SDL's reader believes the size in the header and allocates the whole picture before it reads
// a single row, so a damaged header could ask for gigabytes. Everything it sizes anything by is
// checked here first.
void CheckBmpHeader(std::span<const std::uint8_t> b) {
  if (b.size() < kFileHeaderBytes + 4 || b[0] != 'B' || b[1] != 'M') BadBitmap("not a bitmap");
  const std::uint32_t dataOffset = Le(b, 10, 4);
  const std::uint32_t headerBytes = Le(b, 14, 4);
  const bool core = headerBytes == kCoreHeaderBytes;
  if (!core && (headerBytes < kInfoHeaderBytes || headerBytes > kLargestInfoHeaderBytes))
    BadBitmap("header of " + std::to_string(headerBytes) + " bytes");
  if (b.size() < kFileHeaderBytes + headerBytes) BadBitmap("header cut short");

  const std::size_t h = kFileHeaderBytes;
  const auto signed16 = [&](std::size_t at) {
    return std::int64_t{static_cast<std::int16_t>(Le(b, at, 2))};
  };
  const auto signed32 = [&](std::size_t at) {
    return std::int64_t{static_cast<std::int32_t>(Le(b, at, 4))};
  };
  const std::int64_t width = core ? signed16(h + 4) : signed32(h + 4);
  const std::int64_t height = core ? signed16(h + 6) : signed32(h + 8);
  const std::uint32_t planes = core ? Le(b, h + 8, 2) : Le(b, h + 12, 2);
  const std::uint32_t bits = core ? Le(b, h + 10, 2) : Le(b, h + 14, 2);
  const std::uint32_t compression = core ? kRgb : Le(b, h + 16, 4);
  const std::int64_t rows = height < 0 ? -height : height;  // negative: stored top row first

  if (width < 1 || rows < 1 || width > kLargestSide || rows > kLargestSide)
    BadBitmap("size " + std::to_string(width) + " x " + std::to_string(height));
  if (planes != 1) BadBitmap(std::to_string(planes) + " planes");
  const bool knownLayout =
      ((bits == 1 || bits == 4 || bits == 8 || bits == 24) && compression == kRgb) ||
      ((bits == 16 || bits == 32) && (compression == kRgb || compression == kBitFields)) ||
      (bits == 8 && compression == kRle8 && height > 0) ||
      (bits == 4 && compression == kRle4 && height > 0);
  if (!knownLayout)
    BadBitmap(std::to_string(bits) + " bits a pixel with compression " +
              std::to_string(compression));
  if (dataOffset < kFileHeaderBytes + headerBytes || dataOffset >= b.size())
    BadBitmap("pixel data at " + std::to_string(dataOffset));
  if (compression == kRgb || compression == kBitFields) {
    const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
    if (rowBytes * rows > static_cast<std::int64_t>(b.size() - dataOffset))
      BadBitmap("pixel data cut short");
  }
}

}  // namespace

Pixmap DecodeBmp(std::span<const std::uint8_t> bytes) {
  CheckBmpHeader(bytes);
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) throw PlatformError(std::string("cannot read bitmap: ") + SDL_GetError());
  SurfacePtr loaded(SDL_LoadBMP_RW(rw, 1));
  if (!loaded) throw PlatformError(std::string("bad bitmap: ") + SDL_GetError());
  // RGB888 is SDL's name for 0x00RRGGBB in a 32-bit word; any alpha of the file is dropped.
  SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB888, 0));
  if (!converted) throw PlatformError(std::string("cannot convert bitmap: ") + SDL_GetError());

  Pixmap out(converted->w, converted->h);
  const auto rowBytes = static_cast<std::size_t>(converted->w) * sizeof(Pixel);
  const auto* src = static_cast<const std::uint8_t*>(converted->pixels);
  for (int y = 0; y < converted->h; ++y)
    std::memcpy(out.Row(y), src + static_cast<std::ptrdiff_t>(y) * converted->pitch, rowBytes);
  for (Pixel& p : out.pixels) p &= 0x00FFFFFFu;
  return out;
}

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. We jump back to
// the decoding function instead of letting the library end the process.
struct JpegErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Warnings (damaged or missing data that the library would paper over with grey) are counted,
// not printed; the caller rejects any picture that produced one.
void JpegQuietMessage(j_common_ptr) {}

// Runs the whole decompression between setjmp and the last library call. No object with a
// destructor lives here while the library runs, so the jump back on an error skips no clean-up:
// the caller owns the pixel buffer and this function destroys the decompressor on both paths.
bool DecodeJpegInto(std::span<const std::uint8_t> bytes, int expectWidth, int expectHeight,
                    Pixmap& out, std::string& error) {
  jpeg_decompress_struct cinfo{};
  JpegErrorManager err{};
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = JpegErrorExit;
  err.base.output_message = JpegQuietMessage;

  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    error = err.message;
    return false;
  }

  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  if (static_cast<int>(cinfo.image_width) != expectWidth ||
      static_cast<int>(cinfo.image_height) != expectHeight) {
    error = "picture is " + std::to_string(cinfo.image_width) + " x " +
            std::to_string(cinfo.image_height) + ", not " + std::to_string(expectWidth) + " x " +
            std::to_string(expectHeight);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // Straight into our pixel words: on a little-endian machine 0x00RRGGBB is laid out as the
  // bytes blue, green, red, pad.
  static_assert(std::endian::native == std::endian::little);
  cinfo.out_color_space = JCS_EXT_BGRX;
  jpeg_start_decompress(&cinfo);

  out.width = expectWidth;
  out.height = expectHeight;
  out.pixels.assign(static_cast<std::size_t>(expectWidth) * static_cast<std::size_t>(expectHeight),
                    0);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(out.Row(static_cast<int>(cinfo.output_scanline)));
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  const long warnings = err.base.num_warnings;
  jpeg_destroy_decompress(&cinfo);
  if (warnings > 0) {
    error = "damaged JPEG data";
    return false;
  }
  return true;
}

}  // namespace

Pixmap DecodePicture(const PictureSource& source) {
  return source.format == PictureFormat::Jpeg
             ? DecodeJpeg(source.bytes, source.width, source.height)
             : DecodeBmp(source.bytes);
}

Pixmap DecodeJpeg(std::span<const std::uint8_t> bytes, int expectWidth, int expectHeight) {
  if (bytes.empty()) throw PlatformError("empty JPEG data");
  Pixmap out;
  std::string error;
  if (!DecodeJpegInto(bytes, expectWidth, expectHeight, out, error)) throw PlatformError(error);
  for (Pixel& p : out.pixels) p &= 0x00FFFFFFu;
  return out;
}

}  // namespace vortan::platform
