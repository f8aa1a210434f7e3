#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/SoundList.h"

namespace vortan::platform::browser {

// The page's sound output for one game window after another: SDL's audio closed and opened again
// in a page leaves the old output calling the mixer, which then divides by zero. So a window's
// Close only stops its sounds, and the next window, which loads the same waves and makes the same
// instances in the same order, is handed the ones already made.
class KeptOpenSound : public SoundDevice {
 public:
  explicit KeptOpenSound(SoundDevice& device) : device_(device) {}

  bool Open() override {
    nextWave_ = nextInstance_ = 0;
    if (!open_) open_ = device_.Open();
    return open_;
  }
  void Close() override {
    for (const int instance : instances_) device_.Stop(instance);
  }
  int LoadWave(std::span<const std::uint8_t> riff) override {
    return Reuse(waves_, nextWave_, [&] { return device_.LoadWave(riff); });
  }
  int NewInstance(int wave) override {
    return Reuse(instances_, nextInstance_, [&] { return device_.NewInstance(wave); });
  }
  void Start(int instance, bool looped) override { device_.Start(instance, looped); }
  void Stop(int instance) override { device_.Stop(instance); }
  bool Playing(int instance) override { return device_.Playing(instance); }
  void SetMuted(bool muted) override {
    muted_ = muted;
    device_.SetMuted(muted);
  }
  // Whether the output was last told to be silent (the player's mute or the page's hiding).
  bool Muted() const { return muted_; }
  void SetVolume(int instance, int percent) override { device_.SetVolume(instance, percent); }

 private:
  template <typename Make>
  static int Reuse(std::vector<int>& made, std::size_t& next, Make make) {
    if (next == made.size()) made.push_back(make());
    return made[next++];
  }

  SoundDevice& device_;
  bool open_ = false;
  bool muted_ = false;
  std::vector<int> waves_;
  std::vector<int> instances_;
  std::size_t nextWave_ = 0;
  std::size_t nextInstance_ = 0;
};

}  // namespace vortan::platform::browser
