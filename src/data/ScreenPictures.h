#pragma once

#include <cstdint>
#include <span>

namespace vortan::data {

// The pictures of the windows, outside the image list: the splash artwork (an 800 x 600 JPEG),
// the menu artwork (an 800 x 600 bitmap of 32 bits per pixel) and the window icon (a 32 x 32
// bitmap of 16 colours).
std::span<const std::uint8_t> SplashJpg();
std::span<const std::uint8_t> MenuBmp();
std::span<const std::uint8_t> IconBmp();

}  // namespace vortan::data
