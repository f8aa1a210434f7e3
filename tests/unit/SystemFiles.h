#pragma once

#include <filesystem>

// Files only some systems have, for the tests of reading the player's files; each system's
// settings-path test file defines them.
namespace vortan::platform::testing_files {

// Whether the system has named pipes among a folder's files.
extern const bool kHasPipes;
// Makes a named pipe at path.
bool MakePipe(const std::filesystem::path& path);
// Lets a reader blocked on the pipe at path go, by opening it for writing a moment.
void ReleasePipe(const std::filesystem::path& path);

// Whether every user may make symbolic links.
extern const bool kAnyoneMakesLinks;
// Makes a symbolic link at path to target.
bool MakeLink(const std::filesystem::path& target, const std::filesystem::path& path);

// Gives folder to another user, where the system has owners and the test may give (root); false
// where it cannot.
bool GiveAway(const std::filesystem::path& folder);

}  // namespace vortan::platform::testing_files
