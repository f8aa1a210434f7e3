#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "encoders/Encoders.h"

namespace vortan {

// Sets SDL_AUDIODRIVER for the life of the object.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (old_.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
  }
  AudioDriver(const AudioDriver&) = delete;
  AudioDriver& operator=(const AudioDriver&) = delete;

 private:
  std::string old_;
};

// Where the fields of a wave made by PcmWave lie.
namespace wave_at {
inline constexpr std::size_t kRiffSize = 4, kFormatSize = 16, kFormatTag = 20, kChannels = 22,
                             kRate = 24, kByteRate = 28, kBlockAlign = 32, kBits = 34,
                             kDataTag = 36, kDataSize = 40, kSamples = 44;
}

// Writes value as `bytes` little-endian bytes at `at`.
inline void PutLe(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A RIFF WAVE image as the game's waves are made: a 16-byte PCM format chunk, then one data
// chunk of `samples` sample frames of a saw tone.
inline std::vector<std::uint8_t> PcmWave(std::uint32_t samples, std::uint32_t rate = 44100,
                                         std::uint32_t bits = 16, std::uint32_t channels = 1) {
  std::vector<std::uint8_t> saw(channels * bits / 8 * samples);
  for (std::size_t i = 0; i < saw.size(); ++i)
    saw[i] = static_cast<std::uint8_t>((wave_at::kSamples + i) * 5);
  return encoders::EncodeWave(
      saw, {static_cast<int>(rate), static_cast<int>(bits), static_cast<int>(channels)});
}

}  // namespace vortan
