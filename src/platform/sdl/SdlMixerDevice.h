#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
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
  // Silent about a failure to open: the caller has its own way of telling.
  SdlMixerDevice() = default;
  // The first failure to open (no mixer library, or one without a function the game calls, or
  // no sound device) is told on `warnings` in one line, with its reason.
  explicit SdlMixerDevice(std::ostream& warnings) : warnings_(&warnings) {}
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
  // Kept across opening and closing the output; the streamed music is silenced too.
  void SetMuted(bool muted) override;
  // The streamed music's volume is kept across opening and closing the output.
  void SetVolume(int instance, int percent) override;

 private:
  struct Wave {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;  // streamed in place of a chunk
  };
  // False, after telling why the first time.
  bool CannotOpen(const std::string& why);
  bool Valid(int instance) const;
  const Wave& WaveOf(int instance) const;

  std::ostream* warnings_ = nullptr;
  bool told_ = false;
  bool open_ = false;
  bool muted_ = false;
  int musicVolume_ = 100;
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
