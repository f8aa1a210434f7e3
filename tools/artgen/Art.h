#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Image.h"
#include "data/PictureFacts.h"

namespace artgen {

// The colour a picture's key stands for, from the game's table of picture facts: sprites are
// drawn on it, and solid pictures keep clear of it.
constexpr Rgb KeyOf(std::string_view file) {
  const vortan::platform::Pixel key = vortan::data::KeyPixelOf(vortan::data::FactsOf(file));
  return Rgb{vortan::platform::RedOf(key), vortan::platform::GreenOf(key),
             vortan::platform::BlueOf(key)};
}

// The sky near the ground, where the small sprites are seen: their edges are blended against it.
inline constexpr Rgb kLowSky{168, 196, 232};
inline constexpr Rgb kHighSky{112, 150, 212};

// Sprites.
RgbImage MakeBiplane();         // two 108 x 52 cells, the propeller blade up, then down
RgbImage MakeLandingBiplane();  // 110 x 54, nose raised and tail low
RgbImage MakeBomb();            // two 30 x 30 cells
RgbImage MakeSmokePuff();       // eight 16 x 16 cells
RgbImage MakeFireCloud();       // ten 62 x 62 cells
RgbImage MakeTree();
RgbImage MakeFuelTank();

// One storey of each kind of building.
RgbImage MakeOrangeStorey();
RgbImage MakeYellowStorey();
RgbImage MakeBrickStorey();
RgbImage MakeStoneStorey();  // stored as JPEG
RgbImage MakeArchStorey();   // stored as JPEG

// The fixed scene.
RgbImage MakeSky();
RgbImage MakeGround();
RgbImage MakePanel(const RgbImage& ground);

// Screens.
RgbImage MakeSplash();
RgbImage MakeMenu();
// The icon's sixteen colours, all different.
inline constexpr std::array<Rgb, 16> kIconPalette = {
    Rgb{0, 0, 0},       Rgb{34, 36, 40},    Rgb{68, 72, 76},    Rgb{110, 114, 118},
    Rgb{160, 164, 168}, Rgb{214, 216, 218}, Rgb{250, 250, 250}, Rgb{28, 60, 124},
    Rgb{54, 100, 176},  Rgb{96, 146, 214},  Rgb{156, 196, 238}, Rgb{200, 168, 40},
    Rgb{240, 214, 80},  Rgb{180, 36, 28},   Rgb{236, 122, 36},  Rgb{100, 24, 20}};
struct IndexedIcon {
  std::array<Rgb, 16> palette;
  std::vector<std::uint8_t> indices;  // 32 x 32, rows top to bottom
};
IndexedIcon MakeIcon();
// The icon's drawing in full colour on a square of any size (the web page's icons): drawn on its
// own 32 x 32 grid, scaled, so every size is sharp.
RgbImage DrawIcon(int size);

// Sounds, as signed 16-bit samples (or unsigned 8-bit), at the rates the sound list plays them.
std::vector<std::int16_t> MakeEngineLoop();      // 48000 Hz
std::vector<std::uint8_t> MakeBlip();            // 11025 Hz, 8-bit
std::vector<std::int16_t> MakeBombWhistle();     // 44100 Hz
std::vector<std::int16_t> MakeExplosion();       // 44100 Hz
std::vector<std::int16_t> MakeLoading();         // 44100 Hz
std::vector<std::int16_t> MakeMenuMusic();       // 11025 Hz
std::vector<std::int16_t> MakeTouchdown();       // 44100 Hz
std::vector<std::int16_t> MakePlaneExplosion();  // 44100 Hz

}  // namespace artgen
