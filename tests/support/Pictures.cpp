/*
 * Makes small pictures for tests and turns pictures into file bytes. PictureFromRows draws one
 * from letters, MemoryItem wraps one as a collection item, and EncodeBmp and EncodeJpeg hand the
 * pixels to the encoders by way of RgbPixels. Uneven rows, unknown letters, other bit depths or
 * too many colours raise std::invalid_argument, so a slip in a test's own data shows at once.
 */
#include "support/Pictures.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "encoders/Encoders.h"

namespace vortan {

using platform::Pixel;
using platform::Pixmap;
using platform::Rgb;

Pixmap PictureFromRows(std::initializer_list<std::string_view> rows) {
  const int height = static_cast<int>(rows.size());
  // The first row sets the width for the rest; an empty list gives a 0 by 0 picture.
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

// Keeps the order of picture.pixels, so the encoders get the same layout with the channels split.
std::vector<encoders::Rgb> RgbPixels(const Pixmap& picture) {
  std::vector<encoders::Rgb> out;
  out.reserve(picture.pixels.size());
  for (Pixel c : picture.pixels)
    out.push_back({platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)});
  return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Pixmap& picture, int bitsPerPixel) {
  const std::vector<encoders::Rgb> rgb = RgbPixels(picture);
  if (bitsPerPixel == 24) return encoders::EncodeBmp24({picture.width, picture.height, rgb});
  if (bitsPerPixel == 32) return encoders::EncodeBmp32({picture.width, picture.height, rgb}, 0);
  if (bitsPerPixel != 8) throw std::invalid_argument("8, 24 or 32 bits a pixel");
  // The palette is the picture's own colours, sorted, in a full table of 256 entries.
  std::vector<Pixel> colours = picture.pixels;
  // std::unique only drops neighbours that are equal, so the sort must come first; the lookup
  // below needs sorted colours too.
  std::ranges::sort(colours);
  colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
  // An index is one byte, which can name 256 colours at most.
  if (colours.size() > 256) throw std::invalid_argument("too many colours for 8 bits");
  std::vector<std::uint8_t> indices;
  indices.reserve(picture.pixels.size());
  // Every pixel's colour is in the list, so lower_bound lands exactly on it. Pixels C, A, C with A
  // below C give the palette A, C and the indices 1, 0, 1.
  for (Pixel c : picture.pixels)
    indices.push_back(
        static_cast<std::uint8_t>(std::ranges::lower_bound(colours, c) - colours.begin()));
  // Entries past the last used colour keep their initial value, and no index points to them.
  std::vector<encoders::Rgb> palette(256);
  for (std::size_t i = 0; i < colours.size(); ++i)
    palette[i] = {platform::RedOf(colours[i]), platform::GreenOf(colours[i]),
                  platform::BlueOf(colours[i])};
  return encoders::EncodeBmpIndexed(picture.width, picture.height, 8, indices, palette);
}

std::vector<std::uint8_t> EncodeJpeg(const Pixmap& picture, int quality) {
  // No chroma subsampling, so that small blocks of solid colour come back close to exact.
  return encoders::EncodeJpeg({picture.width, picture.height, RgbPixels(picture)}, quality,
                              encoders::Chroma::Full);
}

}  // namespace vortan
