#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/SoundList.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace vortan::platform {

// The sound device over SDL2_mixer. A wave is one chunk, converted to the output format once
// when it is loaded; an instance is one mixer channel that plays its wave's chunk, so starting
// a sound copies no samples. A long wave (the menu music) would grow to several times its size
// once converted: it is streamed from its own bytes as the mixer's one music instead, and only
// one such wave sounds at a time. Everything is called from the main thread, including the
// growth of the channel count.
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
  struct Wave {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;  // streamed in place of a chunk
  };
  bool Valid(int instance) const;
  bool OpenDevice();
  const Wave& WaveOf(int instance) const;

  bool open_ = false;
  bool silenceTold_ = false;  // the player is told once that there is no sound
  bool muted_ = false;
  std::vector<Wave> waves_;
  std::vector<int> instanceWave_;      // instance i is channel i and plays waves_[instanceWave_[i]]
  Mix_Music* musicStarted_ = nullptr;  // the streamed wave last started
};

// Waves that would take more than this once converted are streamed.
inline constexpr std::size_t kStreamedWaveBytes = 2 * 1024 * 1024;

// Reads a RIFF WAVE image into a chunk of the open mixer's output format. A wave that cannot be
// read raises a PlatformError that says what is wrong with it.
Mix_Chunk* LoadWaveChunk(std::span<const std::uint8_t> riff);

}  // namespace vortan::platform
