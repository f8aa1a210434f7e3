#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/SoundList.h"

namespace vortan::platform {

// One sound output for one game session after another, kept open between them: on the page,
// SDL's audio closed and opened again leaves the old output calling the mixer, which then divides
// by zero; on the desktop the next session is made before the one it replaces goes, and the old
// one's Close must not silence it. Each session is given a user of its own. The newest user to
// open the output has it: the sounds of the one before stop, and it is handed the waves and
// instances already made, as it loads the same waves and makes the same instances in the same
// order. What an older user still asks is ignored.
class SharedSound {
 public:
  explicit SharedSound(SoundDevice& device) : device_(device) {}
  SharedSound(const SharedSound&) = delete;
  SharedSound& operator=(const SharedSound&) = delete;

  std::unique_ptr<SoundDevice> NewUser() { return std::make_unique<User>(*this, ++users_); }
  // Whether the output was last told to be silent (the player's mute or the page's hiding).
  bool Muted() const { return muted_; }

 private:
  class User : public SoundDevice {
   public:
    User(SharedSound& shared, int id) : shared_(shared), id_(id) {}
    // A session that could not be made gives the output back to the one it was to replace.
    ~User() override {
      if (Owns()) shared_.owner_ = shared_.previousOwner_;
    }
    bool Open() override { return shared_.Open(id_); }
    void Close() override {
      if (Owns()) shared_.StopAll();
    }
    int LoadWave(std::span<const std::uint8_t> riff) override {
      if (!Owns()) return -1;
      return Reuse(shared_.waves_, shared_.nextWave_,
                   [&] { return shared_.device_.LoadWave(riff); });
    }
    int NewInstance(int wave) override {
      if (!Owns()) return -1;
      return Reuse(shared_.instances_, shared_.nextInstance_,
                   [&] { return shared_.device_.NewInstance(wave); });
    }
    void Start(int instance, bool looped) override {
      if (Owns()) shared_.device_.Start(instance, looped);
    }
    void Stop(int instance) override {
      if (Owns()) shared_.device_.Stop(instance);
    }
    bool Playing(int instance) override { return Owns() && shared_.device_.Playing(instance); }
    void SetMuted(bool muted) override {
      if (!Owns()) return;
      shared_.muted_ = muted;
      shared_.device_.SetMuted(muted);
    }
    void SetVolume(int instance, int percent) override {
      if (Owns()) shared_.device_.SetVolume(instance, percent);
    }

   private:
    bool Owns() const { return shared_.owner_ == id_; }
    template <typename Make>
    static int Reuse(std::vector<int>& made, std::size_t& next, Make make) {
      if (next == made.size()) made.push_back(make());
      return made[next++];
    }
    SharedSound& shared_;
    int id_;
  };

  bool Open(int user) {
    StopAll();
    if (owner_ != user) previousOwner_ = owner_;
    owner_ = user;
    nextWave_ = nextInstance_ = 0;
    if (!open_) open_ = device_.Open();
    return open_;
  }
  void StopAll() {
    for (const int instance : instances_) device_.Stop(instance);
  }

  SoundDevice& device_;
  bool open_ = false;
  bool muted_ = false;
  int users_ = 0;
  int owner_ = 0;
  int previousOwner_ = 0;
  std::vector<int> waves_;
  std::vector<int> instances_;
  std::size_t nextWave_ = 0;
  std::size_t nextInstance_ = 0;
};

}  // namespace vortan::platform
