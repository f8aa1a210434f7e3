#pragma once

#include <cstdint>

#include "platform/engine/Pixmap.h"

namespace vortan::platform {

// A colour as the window definitions store it: blue * 65536 + green * 256 + red, or a named
// system colour (high bit set, low byte the colour's index), or clNone.
using TColor = std::uint32_t;

constexpr TColor RgbColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (TColor{b} << 16) | (TColor{g} << 8) | TColor{r};
}

inline constexpr TColor clBlack = RgbColor(0, 0, 0);
inline constexpr TColor clWhite = RgbColor(255, 255, 255);
inline constexpr TColor clRed = RgbColor(255, 0, 0);
inline constexpr TColor clFuchsia = RgbColor(255, 0, 255);
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clBackground = 0x80000001;  // the desktop colour
inline constexpr TColor clBtnFace = 0x8000000F;     // the face of buttons and dialogs

// The system colours of our platform. There is no desktop colour to ask for, so clBackground is
// a teal that no picture of the game uses: the ground strip keeps its black rows.
inline constexpr Pixel kDesktopColour = Rgb(0, 128, 128);
inline constexpr Pixel kButtonFaceColour = Rgb(240, 240, 240);

// The colour as a back-buffer pixel. clNone is no system colour: only its low three bytes count.
constexpr Pixel ColorToPixel(TColor c) {
  if (c & 0x80000000u) {
    switch (c & 0xFFu) {
      case 0x01:
        return kDesktopColour;
      case 0x0F:
        return kButtonFaceColour;
      default:
        return 0;
    }
  }
  return Rgb(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
             static_cast<std::uint8_t>(c >> 16));
}

}  // namespace vortan::platform
