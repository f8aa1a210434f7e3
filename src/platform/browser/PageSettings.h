#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/sdl/SettingsFile.h"

namespace vortan::platform::browser {

// The player's settings in the page's local storage, so that a reload or an installed page keeps
// them: the settings file's lines (SettingLines), under one name. What the storage holds is outside
// input, read as the file's lines are, with the same warnings. Storage may be missing or refuse (a
// private window, storage switched off): the defaults, a warning, and the game goes on.
// Several tabs of the game share the storage: each writes only the settings its player changed,
// over what the storage holds at that moment, so that no tab undoes another's change, and each
// follows the changes the others make.
class PageSettings {
 public:
  static constexpr const char* kStorageName = "vortan-settings";

  // warnings: where the one-line warnings go (the page's console).
  explicit PageSettings(std::ostream& warnings);
  ~PageSettings();
  PageSettings(const PageSettings&) = delete;
  PageSettings& operator=(const PageSettings&) = delete;

  Settings Load();
  // Writes at once those of `settings` that differ from the settings this page last read or
  // wrote; the storage's other settings stay as another tab may have left them. Gives the
  // settings now in force: `settings` with the other tabs' changes, or `settings` alone when the
  // storage refuses (with a warning).
  Settings Save(const Settings& settings);

  // Told, with the settings now in force, when another tab of the game has changed them.
  std::function<void(const Settings& settings)> OnChangedElsewhere;

  // The storage event of another tab: the settings read again.
  void ChangedElsewhere();

 private:
  // What the storage holds under the name ("" for nothing yet); none where there is no storage, or
  // it holds too much to be the settings, each said when `warn`.
  std::optional<std::string> Read(bool warn);
  void Warn(const std::string& what);

  std::ostream& warnings_;
  Settings kept_;  // the settings as this page last read or wrote them
};

// Tells the page's script the player's keys, for its help line and its touch buttons.
void TellPlayerKeys(const PlayerKeys& keys);

}  // namespace vortan::platform::browser
