#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "SystemFiles.h"
#include "platform/sdl/Settings.h"
#include "platform/sdl/WarningLog.h"

namespace vortan::platform {

namespace testing_files {

// Windows has no named pipes among a folder's files.
const bool kHasPipes = false;
bool MakePipe(const std::filesystem::path&) {
  return false;
}
void ReleasePipe(const std::filesystem::path&) {}

// Windows lets only administrators and developers make symbolic links, and Wine nobody.
const bool kAnyoneMakesLinks = false;

bool MakeLink(const std::filesystem::path& target, const std::filesystem::path& path) {
  std::error_code refused;
  std::filesystem::create_symlink(target, path, refused);
  return !refused;
}

// A folder has an access list, not one owner.
bool GiveAway(const std::filesystem::path&) {
  return false;
}

}  // namespace testing_files

namespace {

namespace fs = std::filesystem;

// In the user's roaming application data, in a folder of the game's own, which is there already.
TEST(SettingsPath, IsInTheApplicationData) {
  const char* appData = std::getenv("APPDATA");
  ASSERT_NE(appData, nullptr);
  const fs::path path = SettingsFile::DefaultPath();
  EXPECT_EQ(path.filename(), "settings");
  EXPECT_TRUE(fs::equivalent(path.parent_path(), fs::path(appData) / "Vortan"));
}

// The windowed executable has no console: its warnings go to a log beside the settings as well.
TEST(SettingsPath, TheWarningLogLiesBesideTheSettings) {
  const fs::path folder = SettingsFile::DefaultPath().parent_path();
  EXPECT_EQ(LogFileIn(folder), folder / "vortan.log");
  EXPECT_TRUE(LogFileIn({}).empty());
}

}  // namespace
}  // namespace vortan::platform
