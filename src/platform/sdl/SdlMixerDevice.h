#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/SoundList.h"

struct Mix_Chunk;

namespace vortan::platform {

// The sound device over SDL2_mixer. A wave is one chunk, converted to the output format once
// when it is loaded; an instance is one mixer channel that plays its wave's chunk, so starting
// a sound copies no samples. Everything is called from the main thread, including the growth
// of the channel count.
class SdlMixerDevice : public SoundDevice {
 public:
  SdlMixerDevice() = default;
  ~SdlMixerDevice() override;
  SdlMixerDevice(const SdlMixerDevice&) = delete;
  SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

  bool Open() override;
  void Close() override;
  int LoadWave(std::span<const std::uint8_t> riff) override;
  int NewInstance(int wave) override;
  void Start(int instance, bool looped) override;
  void Stop(int instance) override;
  bool Playing(int instance) override;
  // Kept across opening and closing the output.
  void SetMuted(bool muted) override;

 private:
  bool Valid(int instance) const;

  bool open_ = false;
  bool muted_ = false;
  std::vector<Mix_Chunk*> chunks_;
  std::vector<int> instanceWave_;  // instance i is channel i and plays chunks_[instanceWave_[i]]
};

// Reads a RIFF WAVE image into a chunk of the open mixer's output format. A wave that cannot be
// read raises a PlatformError that says what is wrong with it.
Mix_Chunk* LoadWaveChunk(std::span<const std::uint8_t> riff);

}  // namespace vortan::platform
