#pragma once

#include <filesystem>
#include <string>

// The player's files as each system has them: where the settings lie, a file written whole, what a
// link holds and whose a folder is; PlayerFilesPosix.cpp and PlayerFilesWindows.cpp, chosen by the
// build.
namespace vortan::platform {

// $XDG_CONFIG_HOME/vortan/settings, ~/.config/vortan/settings when it is unset; empty when there
// is no home either. On Windows, Vortan\settings in the user's application data.
std::filesystem::path SettingsPath();

// Writes text to path whole or not at all: into a temporary file beside it (the path with
// ".new.<process id>" added), given the old file's mode where the system has modes (a private file
// stays private), flushed to the disk, which then takes the path's name in one step, replacing the
// file there. Otherwise false, with the system's reason, and no temporary file left.
// Where the system let it replace the file only after waiting (Windows, while another program held
// it open), true with `reason` saying so; otherwise `reason` is left empty on success.
bool WriteWhole(const std::filesystem::path& path, const std::string& text, std::string& reason);

// What the file at path is as a link: none (a plain file, a missing one, anything but a symbolic
// link), or a symbolic link with the path it holds, as written (perhaps relative to its folder),
// or a link that cannot be read, with the system's reason.
struct LinkTarget {
  bool isLink = false;
  std::filesystem::path to;
  std::string error;  // why the link could not be read; `to` is then empty
};
LinkTarget ReadLink(const std::filesystem::path& path);

// Whether folder is a folder of the user's own, where a link to the settings may lead.
bool IsOwnFolder(const std::filesystem::path& folder);

}  // namespace vortan::platform
