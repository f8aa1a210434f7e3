#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/ImageList.h"
#include "platform/engine/Pixmap.h"

namespace vortan {

// Small pictures written as text, one string per row: '.' is white (the usual key colour),
// '#' black, 'r' red, 'g' green, 'b' blue, 'm' magenta (252, 0, 252), 't' teal (0, 128, 128).
platform::Pixmap PictureFromRows(std::initializer_list<std::string_view> rows);

// An in-memory image list item cut into cells of cellWidth x cellHeight (0: the whole picture).
platform::TPictureCollectionItem MemoryItem(std::string name, platform::Pixmap picture,
                                            int cellWidth = 0, int cellHeight = 0,
                                            bool transparent = true,
                                            platform::TColor key = platform::clWhite);

// Encoders for test files: a bottom-up Windows bitmap of 8 (with a palette made of the picture's
// colours), 24 or 32 bits per pixel, and a JPEG of the given quality.
std::vector<std::uint8_t> EncodeBmp(const platform::Pixmap& picture, int bitsPerPixel);
std::vector<std::uint8_t> EncodeJpeg(const platform::Pixmap& picture, int quality = 95);

}  // namespace vortan
