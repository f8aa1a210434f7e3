#pragma once

#include <cstdint>
#include <span>

namespace vortan::platform {

// What a wave of the sound list holds: its samples and their format. The game's own waves are
// PCM; the web page carries them smaller, as mu-law or IMA ADPCM, which SDL decodes.
struct WaveFormat {
  enum class Encoding { Pcm, MuLaw, ImaAdpcm };
  Encoding encoding = Encoding::Pcm;
  int channels = 0;
  int rate = 0;            // samples a second
  int bits = 0;            // per sample as stored: 8 or 16, 8 for mu-law, 4 for IMA ADPCM
  int bytesPerSecond = 0;  // of the stored samples
  std::span<const std::uint8_t> samples;
};

// Reads the header of a RIFF WAVE image: a format chunk of PCM, mu-law or IMA ADPCM (blocks
// filled with as many samples as they hold), then a data chunk of whole samples or blocks that
// lies wholly inside the image; other chunks are passed over. Anything else raises a PlatformError
// that says what is wrong. The sound device checks every wave with it before the mixer reads it, so
// that the mixer only ever sees waves of the kind the game is made of.
WaveFormat ReadWaveFormat(std::span<const std::uint8_t> riff);

}  // namespace vortan::platform
