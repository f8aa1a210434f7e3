#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vortan::platform {

// The sound device underneath the sound list. An instance is one voice that plays one prepared
// wave; instances of the same wave share its samples, so starting one copies nothing.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Opens the output; false when there is no usable device (the game then runs silent).
  virtual bool Open() = 0;
  virtual void Close() = 0;
  // Prepares a complete RIFF WAVE image for playing; returns its handle, or -1 when the device
  // cannot take it. A wave that is damaged raises a PlatformError that says what is wrong.
  virtual int LoadWave(std::span<const std::uint8_t> riff) = 0;
  // A new instance of a prepared wave; -1 when none can be made.
  virtual int NewInstance(int wave) = 0;
  // Rewinds the instance and starts it at the wave's own rate, centred, at full volume.
  virtual void Start(int instance, bool looped) = 0;
  virtual void Stop(int instance) = 0;
  virtual bool Playing(int instance) = 0;
  // Silences the whole output, or lets it be heard again. Sounds go on playing (and end) while
  // muted, unheard; starting and stopping them works as ever.
  virtual void SetMuted(bool muted) = 0;
  // The instance's volume from 0 to 100, kept until changed; a new instance is at 100.
  virtual void SetVolume(int instance, int percent) = 0;
};

struct WaveDef {
  std::string name;
  bool looped = false;
  int maxPlayingCount = 0;
  std::span<const std::uint8_t> wave;  // RIFF WAVE image: PCM format chunk and one data chunk
};

class TWaveCollectionItem {
 public:
  explicit TWaveCollectionItem(WaveDef def);

  const std::string& Name() const { return def_.name; }
  bool Looped() const { return def_.looped; }
  int MaxPlayingCount() const { return def_.maxPlayingCount; }
  std::span<const std::uint8_t> Wave() const { return def_.wave; }
  bool Ready() const { return device_ != nullptr; }

  // A looped item restarts its one instance; a non-looped item starts the first free pool
  // instance, growing the pool when none is free. Both return at once while not ready.
  void Play(bool wait);
  // Stops the main instance and every pool instance.
  void Stop();
  // From 0 to 100, for every instance it has and makes; kept while the output closes.
  void SetVolume(int percent);

  // Called by TDXSound when the output opens and closes.
  void Attach(SoundDevice& device, int mainInstance, int wave);
  void Detach();

  int MainInstance() const { return main_; }
  const std::vector<int>& Pool() const { return pool_; }

 private:
  WaveDef def_;
  SoundDevice* device_ = nullptr;
  int wave_ = -1;
  int main_ = -1;
  int volume_ = 100;
  std::vector<int> pool_;
};

class TDXWaveList {
 public:
  explicit TDXWaveList(std::vector<WaveDef> defs);

  // Letter case is ignored; a missing name raises "Wave '%s' not found".
  TWaveCollectionItem& ItemByName(std::string_view name);
  // The item named `music` at the music's volume, every other at the effects' (0 to 100).
  void SetVolumes(std::string_view music, int musicVolume, int effectsVolume);
  std::vector<TWaveCollectionItem>& Items() { return items_; }

 private:
  std::vector<TWaveCollectionItem> items_;
};

// The sound output. Opening it prepares every wave and sets every item's ready flag; when no
// device can be opened the failure is swallowed and every item stays silent. A damaged wave
// closes the output again and raises a PlatformError that names the item.
class TDXSound {
 public:
  TDXSound(SoundDevice& device, TDXWaveList& waves);
  ~TDXSound();
  TDXSound(const TDXSound&) = delete;
  TDXSound& operator=(const TDXSound&) = delete;

  void Initialize();
  void Finalize();
  bool Initialized() const { return initialized_; }

 private:
  SoundDevice& device_;
  TDXWaveList& waves_;
  bool initialized_ = false;
};

}  // namespace vortan::platform
