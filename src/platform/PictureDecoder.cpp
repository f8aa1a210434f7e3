#include "platform/PictureDecoder.h"

#include <SDL.h>
// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/Error.h"

namespace vortan::platform {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

Pixmap DecodeBmp(std::span<const std::uint8_t> bytes) {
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

Pixmap DecodeJpeg(std::span<const std::uint8_t> bytes, int expectWidth, int expectHeight) {
  if (bytes.empty()) throw PlatformError("empty JPEG data");
  Pixmap out;
  std::string error;
  if (!DecodeJpegInto(bytes, expectWidth, expectHeight, out, error)) throw PlatformError(error);
  for (Pixel& p : out.pixels) p &= 0x00FFFFFFu;
  return out;
}

}  // namespace vortan::platform
