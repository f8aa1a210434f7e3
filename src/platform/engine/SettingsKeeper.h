#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/engine/Clock.h"
#include "platform/engine/Settings.h"

namespace vortan::platform {

// The player's settings as the game has them, kept in their place (the settings file) once per
// burst of changes rather than at each: a held key on the options screen changes a volume at every
// repeat, and each write of the file waits for the disk. What changed is kept once the changes
// have stopped for kQuietMillis, or kLongestMillis after the first change not yet kept while they
// go on, by the game's clock; at once by Flush (the player leaves the options screen); and at the
// keeper's end (the program's).
class SettingsKeeper {
 public:
  static constexpr std::uint32_t kQuietMillis = 300;
  static constexpr std::uint32_t kLongestMillis = 1000;

  // Writes the settings in their place; called on the thread that calls this keeper.
  using Store = std::function<void(const Settings& settings)>;

  SettingsKeeper(Settings settings, Clock& clock, Store store);
  // Keeps what is still waiting.
  ~SettingsKeeper();
  SettingsKeeper(const SettingsKeeper&) = delete;
  SettingsKeeper& operator=(const SettingsKeeper&) = delete;

  const Settings& Current() const { return settings_; }
  // The settings as they are now; kept later, nothing to keep when they are the same.
  void Change(const Settings& settings);
  // Keeps what changed once its time has come. How many milliseconds until the next keeping is
  // due, or nothing when nothing waits: the caller looks again by then at the latest.
  std::optional<std::uint32_t> Poll();
  // Keeps what changed, now.
  void Flush();
  bool Waiting() const { return waiting_; }

 private:
  Settings settings_;
  Clock& clock_;
  Store store_;
  bool waiting_ = false;
  std::uint32_t firstChange_ = 0;  // of those not yet kept
  std::uint32_t lastChange_ = 0;
};

}  // namespace vortan::platform
