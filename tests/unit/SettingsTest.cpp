#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/Settings.h"

namespace vortan::platform {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

struct SettingsFixture : ::testing::Test {
  fs::path folder = fs::temp_directory_path() / ("vortan-settings-" + std::to_string(getpid()));
  fs::path path = folder / "vortan" / "settings";
  std::ostringstream warnings;
  SettingsFile file{path, warnings};

  ~SettingsFixture() override {
    std::error_code ignored;
    fs::permissions(folder / "vortan", fs::perms::owner_all, ignored);
    fs::remove_all(folder, ignored);
  }

  void Write(const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  // The warnings written so far, as lines.
  int WarningLines() const {
    const std::string text = warnings.str();
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }
};

TEST_F(SettingsFixture, WhatIsSavedIsLoadedAndNoTemporaryFileStays) {
  for (const bool fullScreen : {true, false}) {
    ASSERT_TRUE(file.Save({fullScreen}));
    EXPECT_EQ(file.Load(), Settings{fullScreen});
  }
  EXPECT_EQ(warnings.str(), "");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(path.parent_path())) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(SettingsFixture, ReadableFilesGiveTheirValues) {
  struct Case {
    const char* text;
    bool fullScreen;
  };
  for (const Case& c : {
           Case{"fullscreen=1\n", true}, Case{"fullscreen=0", false},
           Case{"# comment\n\n  fullscreen = 1 \r\n", true},
           Case{"volume=7\nfullscreen=1\n", true},  // a later version's setting is no damage
       }) {
    Write(c.text);
    EXPECT_EQ(file.Load(), Settings{c.fullScreen}) << c.text;
  }
  EXPECT_EQ(warnings.str(), "");
}

TEST_F(SettingsFixture, ADamagedFileGivesTheDefaultsAndOneLineNamingIt) {
  for (const char* text : {"fullscreen=1\nfullscreen=yes\n", "fullscreen\n", "=1\n",
                           "\x7f\x45LF\x01\x02", "fullscreen=1\ngarbage"}) {
    warnings.str("");
    Write(text);
    EXPECT_EQ(file.Load(), Settings{}) << text;
    EXPECT_EQ(WarningLines(), 1) << text;
    EXPECT_THAT(warnings.str(), HasSubstr(path.string())) << text;
    EXPECT_THAT(warnings.str(), HasSubstr("damaged")) << text;
  }
}

TEST_F(SettingsFixture, AMissingOrUnreadableFileGivesTheDefaultsAndOneLine) {
  EXPECT_EQ(file.Load(), Settings{});
  EXPECT_EQ(WarningLines(), 1);

  fs::create_directories(path);  // a folder where the file should be
  warnings.str("");
  EXPECT_EQ(file.Load(), Settings{});
  EXPECT_EQ(WarningLines(), 1);
  fs::remove(path);

  Write("fullscreen=1\n");
  fs::permissions(path, fs::perms::none);
  // Root reads whatever the permissions say, and Windows only makes the file read-only.
  if (!std::ifstream(path)) {
    warnings.str("");
    EXPECT_EQ(file.Load(), Settings{});
    EXPECT_EQ(WarningLines(), 1);
  }
}

TEST_F(SettingsFixture, AFailedSaveWarnsAndLeavesTheOldFileWhole) {
  Write("fullscreen=1\n");
  // A folder in the temporary file's place makes the write fail (whoever runs the test).
  fs::create_directories(path.string() + ".new." + std::to_string(getpid()));
  EXPECT_FALSE(file.Save({false}));
  EXPECT_EQ(WarningLines(), 1);
  EXPECT_THAT(warnings.str(), HasSubstr("cannot write"));
  EXPECT_EQ(file.Load(), Settings{true});
}

}  // namespace
}  // namespace vortan::platform
