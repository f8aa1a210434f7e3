#pragma once

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Settings.h"

namespace vortan::platform {

// The settings in a small text file of "name=value" lines (SettingLines). Reading never fails: a
// missing, unreadable or damaged file gives the defaults and one line of warning. Only a plain file
// of at most kLargestFile bytes is read, never a pipe or a device in its place. A symbolic link is
// followed to a file in a folder the player owns, which is then read, set aside and replaced in its
// own folder, the link kept; a link elsewhere is neither read nor saved over. A damaged file (too
// long, or no text at all) is renamed aside (settings.damaged, or .damaged.2 up to .9 where those
// are taken) and the warning says where; one that cannot be set aside is never written over. Each
// line stands alone: one that cannot be taken keeps its setting's default, with a warning that
// names it, and every other line counts.
// Writing keeps the lines this version does not know (a later version's settings) and the comments,
// changing only the values it knows; it goes to a temporary file first, then takes the file's name
// in one step, so a crash never leaves half a file.
class SettingsFile {
 public:
  static constexpr std::size_t kLargestFile = 8192;

  // warnings: where the one-line warnings go (stderr in the game).
  SettingsFile(std::filesystem::path path, std::ostream& warnings);

  // Where the system keeps the player's settings (SettingsPath).
  static std::filesystem::path DefaultPath();

  Settings Load();
  // False, with a warning, when the file could not be written, or a damaged one is still in its
  // place.
  bool Save(const Settings& settings);

  const std::filesystem::path& Path() const { return path_; }

 private:
  void Warn(const std::string& what);
  // Renames the damaged file aside and says so; the defaults.
  Settings SetAside(const std::string& damage);

  std::filesystem::path path_;
  std::ostream& warnings_;
  // The file's text as last read or written.
  std::string text_;
  // Where the settings are read and written: the path, or the end of the links in its place.
  std::filesystem::path file_;
  // Why nothing may be saved in the file's place (a damaged file that could not be renamed aside,
  // a link that is not followed); empty when saving may go ahead.
  std::string unsaved_;
};

}  // namespace vortan::platform
