// Writes the game's window icon, as the game embeds it, to a PNG file for the desktop's icon
// theme. Usage: vortan_iconpng OUTPUT.png
#include <png.h>

#include <cstdio>
#include <exception>
#include <vector>

#include "data/ScreenPictures.h"
#include "platform/PictureDecoder.h"

namespace {

bool WritePng(const vortan::platform::Pixmap& picture, const char* path) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool written = false;
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(picture.width) * 3);
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const auto p = picture.At(x, y);
        row[static_cast<std::size_t>(x) * 3] = vortan::platform::RedOf(p);
        row[static_cast<std::size_t>(x) * 3 + 1] = vortan::platform::GreenOf(p);
        row[static_cast<std::size_t>(x) * 3 + 2] = vortan::platform::BlueOf(p);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    written = true;
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  try {
    if (WritePng(vortan::platform::DecodeBmp(vortan::data::IconBmp()), argv[1])) return 0;
    std::fprintf(stderr, "vortan_iconpng: cannot write %s\n", argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vortan_iconpng: %s\n", error.what());
  }
  return 1;
}
