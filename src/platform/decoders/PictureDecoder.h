#pragma once

#include <cstdint>
#include <span>

#include "platform/engine/ImageList.h"
#include "platform/engine/Pixmap.h"

namespace vortan::platform {

// Turn stored picture files into 0x00RRGGBB pixels. Each raises a PlatformError that says what
// was wrong with the data; none ever ends the program or returns a half-decoded picture.

// A Windows bitmap of 1 to 32 bits per pixel.
Pixmap DecodeBmp(std::span<const std::uint8_t> bytes);

// A baseline or progressive JPEG; the decoded size must be expectWidth x expectHeight, checked
// before any pixel is decoded so that a damaged header cannot make us allocate a huge picture.
Pixmap DecodeJpeg(std::span<const std::uint8_t> bytes, int expectWidth, int expectHeight);

// An image list item's stored picture, by its format: the image list's PictureDecoder.
Pixmap DecodePicture(const PictureSource& source);

}  // namespace vortan::platform
