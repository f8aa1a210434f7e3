#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/sdl/SettingsFile.h"

namespace vortan::platform {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Another program (an indexer, an antivirus) holding the settings file open, sharing reading and
// writing but not its deletion or renaming, as those do; Windows then refuses to replace the file.
class HeldOpen {
 public:
  explicit HeldOpen(const fs::path& path)
      : handle_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldOpen() { Release(); }
  bool Holds() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Release() {
    if (Holds()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

struct SettingsReplaceFixture : ::testing::Test {
  fs::path folder =
      fs::temp_directory_path() / ("vortan-replace-" + std::to_string(GetCurrentProcessId()));
  fs::path path = folder / "settings";
  std::ostringstream warnings;

  SettingsReplaceFixture() {
    fs::create_directories(folder);
    std::ofstream(path, std::ios::binary) << "fullscreen=0\n";
  }
  ~SettingsReplaceFixture() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  // The settings a save writes here: full screen on, the rest as the game starts.
  static Settings FullScreenOn() {
    Settings settings;
    settings.fullScreen = true;
    return settings;
  }
  bool FolderHoldsOnlyTheSettings() const {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder))
      files += entry.path() == path ? 1 : 100;
    return files == 1;
  }
};

TEST_F(SettingsReplaceFixture, AFileHeldForAMomentIsReplacedOnceFreedAndTheLogSaysSo) {
  HeldOpen holder(path);
  ASSERT_TRUE(holder.Holds());
  std::thread release([&holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holder.Release();
  });
  SettingsFile file(path, warnings);
  const bool saved = file.Save(FullScreenOn());
  release.join();
  EXPECT_TRUE(saved) << warnings.str();
  EXPECT_THAT(warnings.str(), HasSubstr("held by another program"));
  EXPECT_TRUE(SettingsFile(path, warnings).Load().fullScreen);
  EXPECT_TRUE(FolderHoldsOnlyTheSettings());
}

// Held past every try: the save fails aloud, the old file whole and no temporary file beside it.
TEST_F(SettingsReplaceFixture, AFileHeldThroughEveryTryFailsWithAWarning) {
  HeldOpen holder(path);
  ASSERT_TRUE(holder.Holds());
  SettingsFile file(path, warnings);
  EXPECT_FALSE(file.Save(FullScreenOn()));
  EXPECT_THAT(warnings.str(), HasSubstr("cannot write the settings file"));
  EXPECT_THAT(warnings.str(), HasSubstr("tries"));
  holder.Release();
  EXPECT_FALSE(SettingsFile(path, warnings).Load().fullScreen);
  EXPECT_TRUE(FolderHoldsOnlyTheSettings());
}

}  // namespace
}  // namespace vortan::platform
