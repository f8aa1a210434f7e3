#pragma once

#include <cstdint>
#include <span>

namespace vortan::platform {

// What a wave of the sound list holds: uncompressed PCM samples and their format.
struct WaveFormat {
  int channels = 0;
  int rate = 0;  // samples a second
  int bits = 0;  // per sample
  std::span<const std::uint8_t> samples;
};

// Reads the header of a RIFF WAVE image: a PCM format chunk, then a data chunk that lies wholly
// inside the image; other chunks are passed over. Anything else raises a PlatformError that
// says what is wrong. The sound device checks every wave with it before the mixer reads it, so
// that the mixer only ever sees waves of the kind the game is made of.
WaveFormat ReadWaveFormat(std::span<const std::uint8_t> riff);

}  // namespace vortan::platform
