/*
 * Gives the POSIX forms of the pipe, link and ownership helpers in testing_files, then tests where
 * the settings lie and how they are saved. The helpers report failure by returning false, so a
 * caller can tell what the system or the user's rights did not allow. The path test changes the
 * process's environment and puts it back; the mode test works on real files in a temporary folder
 * of its own.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "SystemFiles.h"
#include "platform/sdl/SettingsFile.h"
#include "platform/system/WarningLog.h"

namespace vortan::platform {

namespace testing_files {

const bool kHasPipes = true;

bool MakePipe(const std::filesystem::path& path) {
  return mkfifo(path.c_str(), 0600) == 0;
}

void ReleasePipe(const std::filesystem::path& path) {
  // Opening the writing end lets a reader blocked in its own open go on, and closing it gives that
  // reader the end of the file. With no reader the open fails at once instead of blocking, and
  // close(-1) does nothing.
  close(open(path.c_str(), O_WRONLY | O_NONBLOCK));
}

const bool kAnyoneMakesLinks = true;

bool MakeLink(const std::filesystem::path& target, const std::filesystem::path& path) {
  // The target is stored as given: a relative one is read from the link's folder, and it need not
  // exist.
  return symlink(target.c_str(), path.c_str()) == 0;
}

bool GiveAway(const std::filesystem::path& folder) {
  constexpr uid_t kNobody = 65534;
  // Only root may give a folder away; for others this is false and the folder is unchanged.
  return geteuid() == 0 && chown(folder.c_str(), kNobody, kNobody) == 0;
}

}  // namespace testing_files

namespace {

namespace fs = std::filesystem;

TEST(SettingsPath, FollowsXdgConfigHomeThenHome) {
  struct Case {
    const char* config;
    const char* home;
    const char* expected;
  };
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
  const char* savedHome = std::getenv("HOME");
  // Copied because setenv and unsetenv may invalidate what getenv returned; the pointers then only
  // tell unset from empty.
  const std::string config = savedConfig ? savedConfig : "";
  const std::string home = savedHome ? savedHome : "";
  for (const Case& c : {
           Case{"/x/config", "/home/p", "/x/config/vortan/settings"},
           Case{nullptr, "/home/p", "/home/p/.config/vortan/settings"},
           Case{"", "/home/p", "/home/p/.config/vortan/settings"},
           Case{"relative", "/home/p", "/home/p/.config/vortan/settings"},
           Case{nullptr, nullptr, ""},
       }) {
    c.config ? setenv("XDG_CONFIG_HOME", c.config, 1) : unsetenv("XDG_CONFIG_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    EXPECT_EQ(SettingsFile::DefaultPath(), fs::path(c.expected));
  }
  savedConfig ? setenv("XDG_CONFIG_HOME", config.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
  savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

// The warnings stay on standard error alone, where a terminal or the session's log shows them.
// A save replaces the file by a new one, which keeps the old one's mode: a file the player made
// private is not opened to others, one shared stays shared.
TEST(SettingsPath, ASavedFileKeepsTheModeTheOldOneHad) {
  const fs::path folder =
      fs::temp_directory_path() / ("vortan-settings-mode-" + std::to_string(getpid()));
  const fs::path path = folder / "settings";
  fs::create_directories(folder);
  // 0400 shows that the old file need not be writable, as a save replaces it.
  for (const mode_t mode : {0600, 0640, 0644, 0400}) {
    { std::ofstream(path) << "fullscreen=1\n"; }
    // Set by chmod, since the mode a new file gets depends on the umask.
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
    std::ostringstream warnings;
    SettingsFile file(path, warnings);
    Settings settings = file.Load();
    settings.musicVolume = 50;
    ASSERT_TRUE(file.Save(settings)) << warnings.str();
    struct stat saved {};
    ASSERT_EQ(stat(path.c_str(), &saved), 0);
    // The mask drops the file type bits, which st_mode also holds.
    EXPECT_EQ(saved.st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(file.Load().musicVolume, 50);
    fs::permissions(path, fs::perms::owner_all);
    fs::remove(path);
  }
  fs::remove_all(folder);
}

TEST(SettingsPath, NoWarningLogBesideTheSettings) {
  EXPECT_TRUE(LogFileIn("/home/p/.config/vortan").empty());
}

}  // namespace
}  // namespace vortan::platform
