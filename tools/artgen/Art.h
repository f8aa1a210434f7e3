#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Image.h"

namespace artgen {

// Key colours of the keyed pictures, as the image list names them.
inline constexpr Rgb kWhiteKey{255, 255, 255};
inline constexpr Rgb kFuchsiaKey{252, 0, 252};
inline constexpr Rgb kPanelKey{76, 53, 45};
inline constexpr Rgb kGroundKey{0, 128, 128};
inline constexpr Rgb kBrickKey{134, 78, 92};
inline constexpr Rgb kStoneKey{196, 179, 163};
inline constexpr Rgb kArchKey{96, 82, 97};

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
struct IndexedIcon {
  std::array<Rgb, 16> palette;
  std::vector<std::uint8_t> indices;  // 32 x 32, rows top to bottom
};
IndexedIcon MakeIcon();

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
