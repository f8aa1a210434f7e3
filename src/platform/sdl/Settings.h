#pragma once

#include <filesystem>
#include <ostream>

namespace vortan::platform {

// What the player chose and the game keeps between runs.
struct Settings {
  bool fullScreen = false;
  bool operator==(const Settings&) const = default;
};

// The settings in a small text file of "name=value" lines. Reading never fails: a missing,
// unreadable or damaged file gives the defaults and one line of warning. Writing goes to a
// temporary file first, then takes the file's name in one step, so a crash never leaves half a
// file.
class SettingsFile {
 public:
  // warnings: where the one-line warnings go (stderr in the game).
  SettingsFile(std::filesystem::path path, std::ostream& warnings);

  // $XDG_CONFIG_HOME/vortan/settings, ~/.config/vortan/settings when it is unset; empty when
  // there is no home either. On Windows, Vortan\settings in the user's application data.
  static std::filesystem::path DefaultPath();

  Settings Load();
  // False, with a warning, when the file could not be written.
  bool Save(const Settings& settings);

  const std::filesystem::path& Path() const { return path_; }

 private:
  void Warn(const std::string& what);

  std::filesystem::path path_;
  std::ostream& warnings_;
};

}  // namespace vortan::platform
