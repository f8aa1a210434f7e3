#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "KeysTaken.h"
#include "SystemFiles.h"
#include "platform/engine/PlayerKeys.h"
#include "platform/sdl/SettingsFile.h"

namespace vortan::platform {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// The defaults with full screen as given.
Settings FullScreen(bool on) {
  Settings settings;
  settings.fullScreen = on;
  return settings;
}

struct SettingsFixture : ::testing::Test {
  fs::path folder = fs::temp_directory_path() / ("vortan-settings-" + std::to_string(getpid()));
  fs::path path = folder / "vortan" / "settings";
  std::ostringstream warnings;
  SettingsFile file{path, warnings};

  ~SettingsFixture() override {
    std::error_code ignored;
    fs::permissions(folder / "vortan", fs::perms::owner_all, ignored);
    // Windows removes no read-only file, and Wine gives the next run the same process id, so
    // the folder left behind would be the next run's.
    fs::permissions(path, fs::perms::owner_all, ignored);
    fs::remove_all(folder, ignored);
  }

  void Write(const std::string& text) {
    fs::create_directories(path.parent_path());
    // Byte for byte: Windows' text mode would end each line with a carriage return.
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Read(const fs::path& from) {
    std::ifstream in(from, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The warnings written so far, as lines.
  int WarningLines() const {
    const std::string text = warnings.str();
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }
};

TEST_F(SettingsFixture, WhatIsSavedIsLoadedAndNoTemporaryFileStays) {
  for (const bool fullScreen : {true, false}) {
    ASSERT_TRUE(file.Save(FullScreen(fullScreen)));
    EXPECT_EQ(file.Load(), FullScreen(fullScreen));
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
    EXPECT_EQ(file.Load(), FullScreen(c.fullScreen)) << c.text;
  }
  EXPECT_EQ(warnings.str(), "");
}

// Each damaged file (no text at all: a program, a picture) is renamed aside, beside the ones set
// aside before it, and the warning says where; the settings then go where it was.
TEST_F(SettingsFixture, ADamagedFileGivesTheDefaultsAndIsKeptAsideUnderANameTheWarningGives) {
  using namespace std::string_literals;
  const std::string texts[] = {"\x7f\x45LF\x02\x01\x01\0\0\0"s, "fullscreen=1\n\0"s, "\0"s,
                               "bomb-keys=B\nmuted=\0true\n"s, "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s};
  const char* asides[] = {".damaged", ".damaged.2", ".damaged.3", ".damaged.4", ".damaged.5"};
  for (int i = 0; i < 5; ++i) {
    const std::string& text = texts[i];
    const fs::path aside = path.string() + asides[i];
    warnings.str("");
    Write(text);
    EXPECT_EQ(file.Load(), Settings{}) << text;
    EXPECT_EQ(WarningLines(), 1) << text;
    EXPECT_THAT(warnings.str(), HasSubstr("damaged")) << text;
    EXPECT_THAT(warnings.str(), HasSubstr(aside.string())) << text;
    EXPECT_FALSE(fs::exists(path)) << text;
    EXPECT_EQ(Read(aside), text);
    ASSERT_TRUE(file.Save(FullScreen(true)));
    EXPECT_EQ(file.Load(), FullScreen(true));
  }
}

// Each line stands alone: one the game cannot take keeps that setting's default, the warning
// names the line, every other line counts, and the file is no damage for it.
TEST_F(SettingsFixture, ALineThatCannotBeTakenCostsNothingButItsOwnSetting) {
  struct Case {
    const char* text;
    void (*change)(Settings&);  // what differs from the defaults
    const char* warned;         // the one warning's words, or nullptr for none
  };
  const auto bombB = [](Settings& s) { s.keys.bomb = {'B', 0, 0}; };
  const Case cases[] = {
      // full screen as mute takes it, and as it was always written
      {"fullscreen=true\nbomb-keys=B\n",
       [](Settings& s) {
         s.fullScreen = true;
         s.keys.bomb = {'B', 0, 0};
       },
       nullptr},
      {"fullscreen=false\nbomb-keys=B\n", bombB, nullptr},
      {"fullscreen = 1\n", [](Settings& s) { s.fullScreen = true; }, nullptr},
      {"fullscreen=0\nbomb-keys=B\n", bombB, nullptr},
      // a value full screen cannot take, a line with no '=', one that names nothing
      {"fullscreen=yes\nbomb-keys=B\n", bombB, "line 1 \"fullscreen=yes\" is not taken"},
      {"bomb-keys=B\nfullscreen\n", bombB, "line 2 \"fullscreen\" is not taken"},
      {"bomb-keys=B\n# mine\n\ngarbage here\r\nmusic-volume=40\n",
       [](Settings& s) {
         s.keys.bomb = {'B', 0, 0};
         s.musicVolume = 40;
       },
       "line 4 \"garbage here\" is not taken (it has no '=')"},
      {"=1\nbomb-keys=B\n", bombB, "line 1 \"=1\" is not taken (it names no setting)"},
      {"bomb-keys=B\nfullscreen=\n", bombB, "line 2 \"fullscreen=\""},
      // a bad line after a good one of the same setting leaves it as the good one gave it
      {"fullscreen=1\nfullscreen=maybe\n", [](Settings& s) { s.fullScreen = true; },
       "line 2 \"fullscreen=maybe\""},
  };
  for (const Case& c : cases) {
    warnings.str("");
    Write(c.text);
    Settings expected;
    c.change(expected);
    EXPECT_EQ(file.Load(), expected) << c.text;
    if (c.warned) {
      EXPECT_EQ(WarningLines(), 1) << c.text;
      EXPECT_THAT(warnings.str(), HasSubstr(c.warned)) << c.text;
      EXPECT_THAT(warnings.str(), HasSubstr(path.string())) << c.text;
    } else {
      EXPECT_EQ(warnings.str(), "") << c.text;
    }
    EXPECT_EQ(Read(path), c.text) << "nothing set aside";
    EXPECT_FALSE(fs::exists(path.string() + ".damaged")) << c.text;
  }
}

// The comma, the quote and every other key the options screen takes survive a save and a start.
TEST_F(SettingsFixture, EveryKeyTheOptionsScreenTakesSurvivesASaveAndAStart) {
  const std::set<int> keys = testing_keys::KeysTheOptionsScreenTakes();
  int taken = 0;
  for (const int key : keys) {
    const std::optional<Settings> chosen = testing_keys::WithKey(key);
    if (!chosen) continue;
    ++taken;
    ASSERT_TRUE(file.Save(*chosen));
    SettingsFile restarted(path, warnings);
    EXPECT_EQ(restarted.Load(), *chosen) << Read(path);
  }
  EXPECT_GT(taken, 100);
  EXPECT_EQ(warnings.str(), "");
}

TEST_F(SettingsFixture, ADamagedFileThatCannotBeSetAsideIsNeverWrittenOver) {
  fs::create_directories(path.string() + ".damaged");
  for (int n = 2; n <= 9; ++n)
    fs::create_directories(path.string() + ".damaged." + std::to_string(n));
  Write(std::string("fullscreen=1\n\0", 14));
  EXPECT_EQ(file.Load(), Settings{});
  EXPECT_THAT(warnings.str(), HasSubstr("cannot be renamed aside"));
  EXPECT_FALSE(file.Save(FullScreen(true)));
  EXPECT_EQ(WarningLines(), 2);
  EXPECT_EQ(Read(path), std::string("fullscreen=1\n\0", 14));
}

// Only a plain file of a few kilobytes is read: a link is not followed out of the player's own
// folders, a pipe does not hold up the start, and a file too long to be ours is damaged.
TEST_F(SettingsFixture, OnlyAShortPlainFileIsRead) {
  const fs::path someoneElses = folder / "someone-elses";
  const fs::path elsewhere = someoneElses / "settings";
  fs::create_directories(someoneElses);
  std::ofstream(elsewhere, std::ios::binary) << "fullscreen=1\n";
  const bool givenAway = testing_files::GiveAway(someoneElses);
  const fs::path pipe = folder / "pipe";
  const bool hasPipe = testing_files::MakePipe(pipe);
  struct Case {
    const char* what;
    std::function<bool()> make;  // whether it could be made
    bool mayBeRefused;           // by a system that has no such file, or not for every user
    const char* told;
    bool setAside;
  };
  const Case cases[] = {
      {"a link to a file in someone else's folder",
       [&] { return givenAway && testing_files::MakeLink(elsewhere, path); }, true,
       "not in a folder of the player's own", false},
      {"a pipe", [&] { return testing_files::MakePipe(path); }, !testing_files::kHasPipes,
       "not a plain file", false},
      {"a link to a pipe", [&] { return hasPipe && testing_files::MakeLink(pipe, path); },
       !testing_files::kHasPipes || !testing_files::kAnyoneMakesLinks, "not a plain file", false},
      {"a link in a loop", [&] { return testing_files::MakeLink(path, path); },
       !testing_files::kAnyoneMakesLinks, "loop", false},
      {"a file longer than 8 KiB",
       [&] {
         Write("fullscreen=1\n" + std::string(SettingsFile::kLargestFile, '#') + "\n");
         return true;
       },
       false, "longer than 8192 bytes", true},
  };
  for (const Case& c : cases) {
    fs::create_directories(path.parent_path());
    if (!c.make()) {
      EXPECT_TRUE(c.mayBeRefused) << c.what << ": could not be made";
      continue;
    }
    warnings.str("");
    auto loading = std::async(std::launch::async, [this] { return file.Load(); });
    if (loading.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
      ADD_FAILURE() << c.what << ": the start waits on it";
      // A writer lets the blocked reader go.
      testing_files::ReleasePipe(path);
      testing_files::ReleasePipe(pipe);
    }
    EXPECT_EQ(loading.get(), Settings{}) << c.what;
    EXPECT_EQ(WarningLines(), 1) << c.what;
    EXPECT_THAT(warnings.str(), HasSubstr(c.told)) << c.what;
    EXPECT_EQ(fs::exists(fs::symlink_status(path)), !c.setAside) << c.what;
    fs::remove_all(path.parent_path());
  }
  EXPECT_EQ(Read(elsewhere), "fullscreen=1\n");
}

// Dotfiles kept in a repository and linked into the configuration folder: the file at the end of
// the links is read, replaced in its own folder and set aside there when damaged; the link stays.
TEST_F(SettingsFixture, ALinkIntoThePlayersOwnFoldersIsFollowedAndKept) {
  const fs::path dotfiles = folder / "dotfiles";
  const fs::path target = dotfiles / "vortan-settings";
  struct Case {
    const char* what;
    fs::path link;       // what the link at the settings' path holds
    fs::path hop;        // a second link on the way, when not empty
    const char* before;  // the target's text, or nothing for a link to a file not yet made
  };
  const Case cases[] = {
      {"an absolute link", target, {}, "fullscreen=1\n"},
      {"a relative link", fs::path("..") / "dotfiles" / "vortan-settings", {}, "fullscreen=1\n"},
      {"a link to a link", dotfiles / "hop", dotfiles / "hop", "fullscreen=1\n"},
      {"a link to a file not yet made", target, {}, nullptr},
  };
  for (const Case& c : cases) {
    fs::create_directories(path.parent_path());
    fs::create_directories(dotfiles);
    if (c.before) std::ofstream(target, std::ios::binary) << c.before;
    if (!c.hop.empty() && !testing_files::MakeLink(target, c.hop)) continue;
    if (!testing_files::MakeLink(c.link, path)) {
      EXPECT_FALSE(testing_files::kAnyoneMakesLinks) << c.what;
      continue;
    }
    warnings.str("");
    EXPECT_EQ(file.Load(), FullScreen(c.before != nullptr)) << c.what;
    EXPECT_EQ(WarningLines(), c.before ? 0 : 1) << c.what << ": " << warnings.str();
    ASSERT_TRUE(file.Save(FullScreen(false))) << c.what << ": " << warnings.str();
    EXPECT_TRUE(fs::is_symlink(path)) << c.what;
    // The player's other choices follow full screen, at their defaults here.
    const std::string saved =
        "fullscreen=0\nmusic-volume=100\neffects-volume=100\nmuted=false\n"
        "bomb-keys=J,Down,Keypad 2\nfaster-keys=H,Left,Keypad 4\n";
    EXPECT_EQ(Read(target), c.before ? saved : "# Vortan's settings, written by the game\n" + saved)
        << c.what;
    // Nothing is left beside either end: no temporary file, no plain file where the link was.
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), {}), 1) << c.what;
    EXPECT_EQ(std::distance(fs::directory_iterator(dotfiles), {}), c.hop.empty() ? 1 : 2) << c.what;
    fs::remove_all(folder);
  }

  fs::create_directories(path.parent_path());
  fs::create_directories(dotfiles);
  const std::string damaged("fullscreen=1\n\0", 14);
  std::ofstream(target, std::ios::binary) << damaged;
  if (!testing_files::MakeLink(target, path)) return;
  EXPECT_EQ(file.Load(), Settings{});
  EXPECT_THAT(warnings.str(), HasSubstr(target.string() + ".damaged"));
  EXPECT_EQ(Read(target.string() + ".damaged"), damaged);
  ASSERT_TRUE(file.Save(FullScreen(true)));
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(file.Load(), FullScreen(true));
}

// A link that is not followed is not replaced either: the player's link outlives the game's save.
TEST_F(SettingsFixture, ALinkThatIsNotFollowedIsNotSavedOver) {
  const fs::path someoneElses = folder / "someone-elses";
  fs::create_directories(someoneElses);
  fs::create_directories(path.parent_path());
  if (!testing_files::GiveAway(someoneElses))
    GTEST_SKIP() << "this user cannot make a folder that is someone else's";
  ASSERT_TRUE(testing_files::MakeLink(someoneElses / "settings", path));
  EXPECT_EQ(file.Load(), Settings{});
  EXPECT_FALSE(file.Save(FullScreen(true)));
  EXPECT_THAT(warnings.str(), HasSubstr("not saved over the link"));
  EXPECT_EQ(WarningLines(), 2);
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_FALSE(fs::exists(someoneElses / "settings"));
}

// A later version's settings, the player's comments and the order of the lines survive a save by
// this version, which changes only the values it knows.
TEST_F(SettingsFixture, SavingKeepsTheLinesThisVersionDoesNotKnow) {
  struct Case {
    const char* before;
    const char* after;
  };
  // The player's sound and keys at their defaults, written after the file's own lines.
  const std::string players =
      "music-volume=100\neffects-volume=100\nmuted=false\nbomb-keys=J,Down,Keypad 2\n"
      "faster-keys=H,Left,Keypad 4\n";
  for (const Case& c : {
           Case{"# mine\nvolume=7\nfullscreen=0\n  future.key = a=b\n",
                "# mine\nvolume=7\nfullscreen=1\n  future.key = a=b\n"},
           Case{"volume=7", "volume=7\nfullscreen=1\n"},
           Case{"fullscreen=0\nvolume=7\nfullscreen = 0\n", "fullscreen=1\nvolume=7\n"},
       }) {
    Write(c.before);
    EXPECT_EQ(file.Load(), FullScreen(false)) << c.before;
    ASSERT_TRUE(file.Save(FullScreen(true)));
    EXPECT_EQ(Read(path), c.after + players) << c.before;
    ASSERT_TRUE(file.Save(FullScreen(true)));
    EXPECT_EQ(Read(path), c.after + players) << c.before << ": saved twice";
  }
  // The player's lines are changed where they stand.
  Write("muted=true\n# mine\nbomb-keys = b\n");
  Settings chosen = file.Load();
  chosen.musicVolume = 30;
  ASSERT_TRUE(file.Save(chosen));
  EXPECT_EQ(Read(path),
            "muted=true\n# mine\nbomb-keys=B\nfullscreen=0\nmusic-volume=30\n"
            "effects-volume=100\nfaster-keys=H,Left,Keypad 4\n");
}

// The player's sound and keys: each line is optional; a value that cannot be taken keeps that
// setting's default with one line of warning, and every other line still applies.
TEST_F(SettingsFixture, ThePlayersSoundAndKeysAreReadAndABadValueKeepsItsDefaultAlone) {
  struct Case {
    const char* text;
    void (*change)(Settings&);  // what differs from the defaults
    const char* warned;         // nullptr: no warning
  };
  const auto none = [](Settings&) {};
  const Case cases[] = {
      {"", none, nullptr},
      {"music-volume=0\neffects-volume=100\nmuted=true\n",
       [](Settings& s) {
         s.musicVolume = 0;
         s.muted = true;
       },
       nullptr},
      {"fullscreen=1\nmusic-volume=40\nmuted=false\n",
       [](Settings& s) {
         s.fullScreen = true;
         s.musicVolume = 40;
       },
       nullptr},
      {"bomb-keys=B\nfaster-keys=Space\n",
       [](Settings& s) {
         s.keys.bomb = {'B', 0, 0};
       },
       "taken by the first button"},
      {"bomb-keys=b, Keypad 5 ,Right Shift\nfaster-keys=Tab\n",
       [](Settings& s) {
         s.keys = {{'B', 0x65, 0x10}, {0x09, 0, 0}};
       },
       nullptr},
      // out of range, or not a number: that volume keeps its default, the other applies
      {"music-volume=101\neffects-volume=50\n", [](Settings& s) { s.effectsVolume = 50; },
       "music-volume=101"},
      {"music-volume=-1\n", none, "music-volume=-1"},
      {"effects-volume=loud\nmuted=true\n", [](Settings& s) { s.muted = true; },
       "effects-volume=loud"},
      {"effects-volume=5.5\n", none, "effects-volume=5.5"},
      {"muted=yes\nmusic-volume=10\n", [](Settings& s) { s.musicVolume = 10; }, "muted=yes"},
      // key names SDL does not know, none, or more than an action holds
      {"bomb-keys=B,Hyperdrive\nfaster-keys=F\n",
       [](Settings& s) {
         s.keys.faster = {'F', 0, 0};
       },
       "Hyperdrive"},
      {"bomb-keys=\n", none, "bomb-keys="},
      {"faster-keys=A,S,D,F\n", none, "more than 3"},
      // a key taken twice: by the same action, by the other action, by a fixed command
      {"bomb-keys=B,B\n", none, "named twice"},
      {"bomb-keys=B\nfaster-keys=C,B\n",
       [](Settings& s) {
         s.keys.bomb = {'B', 0, 0};
       },
       "faster-keys=C,B"},
      {"bomb-keys=H\n", none, "taken by the other action"},
      {"faster-keys=Down\n", none, "taken by the other action"},
      {"bomb-keys=Escape\n", none, "taken by Esc"},
      {"faster-keys=M\n", none, "taken by mute"},
      {"bomb-keys=Return\n", none, "taken by Enter"},
  };
  for (const Case& c : cases) {
    warnings.str("");
    Write(c.text);
    Settings expected;
    c.change(expected);
    EXPECT_EQ(file.Load(), expected) << c.text;
    if (c.warned) {
      EXPECT_EQ(WarningLines(), 1) << c.text;
      EXPECT_THAT(warnings.str(), HasSubstr(c.warned)) << c.text;
    } else {
      EXPECT_EQ(warnings.str(), "") << c.text;
    }
    EXPECT_TRUE(fs::exists(path)) << c.text << ": no damage, nothing set aside";
  }
}

TEST_F(SettingsFixture, ThePlayersChoicesAreSavedByKeyNameAndLoadedBack) {
  Settings chosen;
  chosen.fullScreen = true;
  chosen.musicVolume = 70;
  chosen.effectsVolume = 0;
  chosen.muted = true;
  chosen.keys = {{'B', 0x60, 0}, {0x65, 0xBA, 0}};  // Keypad 0, Keypad 5, ;
  ASSERT_TRUE(file.Save(chosen));
  EXPECT_EQ(file.Load(), chosen);
  EXPECT_THAT(Read(path), HasSubstr("bomb-keys=B,Keypad 0\nfaster-keys=Keypad 5,;\n"));
  EXPECT_EQ(warnings.str(), "");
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
  EXPECT_FALSE(file.Save(FullScreen(false)));
  EXPECT_EQ(WarningLines(), 1);
  EXPECT_THAT(warnings.str(), HasSubstr("cannot write"));
  EXPECT_EQ(file.Load(), FullScreen(true));
}

}  // namespace
}  // namespace vortan::platform
