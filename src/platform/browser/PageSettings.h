#pragma once

#include <ostream>
#include <string>

#include "platform/sdl/SettingsFile.h"

namespace vortan::platform::browser {

// The player's settings in the page's local storage, so that a reload or an installed page keeps
// them: the settings file's lines (SettingLines), under one name, read and written whole. What the
// storage holds is outside input, read as the file's lines are, with the same warnings. Storage
// may be missing or refuse (a private window, storage switched off): the defaults, a warning, and
// the game goes on.
class PageSettings {
 public:
  static constexpr const char* kStorageName = "vortan-settings";

  // warnings: where the one-line warnings go (the page's console).
  explicit PageSettings(std::ostream& warnings) : warnings_(warnings) {}

  Settings Load();
  // Written at once; false, with a warning, when the storage refuses it.
  bool Save(const Settings& settings);

 private:
  void Warn(const std::string& what);

  std::ostream& warnings_;
  std::string text_;  // what the storage held when last read or written
};

// Tells the page's script the player's keys, for its help line and its touch buttons.
void TellPlayerKeys(const PlayerKeys& keys);

}  // namespace vortan::platform::browser
