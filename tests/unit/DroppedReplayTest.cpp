/*
 * Drops real files on TakeDroppedFile and checks its three outcomes: a replay is played, a message
 * is given, or nothing happens at all. FakeGame stands in for the game and records the first two;
 * the fixture gives each test a folder of its own and writes the files there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "game/ReplayFile.h"
#include "screens/ReplayOpening.h"

namespace vortan::screens {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The game as a drop sees it: what it was asked to play, and what the player was told.
struct FakeGame : DropTarget {
  // Empty means that nothing was played, so a test that drops several files resets it between
  // them.
  std::optional<replay::Replay> played;
  std::vector<std::string> told;
  void PlayReplay(replay::Replay run) override { played = std::move(run); }
  void Refuse(const std::string& message) override { told.push_back(message); }
};

// There is a current test while a fixture is being constructed, which is when folder asks for its
// name; outside a test the pointer would be null.
const char* TestName() {
  return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

struct DroppedReplayFixture : ::testing::Test {
  // Of this process alone: the test trees of other builds may run the same test at once.
  fs::path folder =
      fs::temp_directory_path() / ("vortan-drop-" + std::to_string(getpid()) + "-" + TestName());
  FakeGame game;

  DroppedReplayFixture() { fs::create_directories(folder); }
  ~DroppedReplayFixture() override {
    // The overload with an error code does not throw, as a throw out of a destructor would end the
    // whole run.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  fs::path Write(const std::string& name, const std::string& text) const {
    const fs::path path = folder / name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed on.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // A player's recording of this version, as --record writes it.
  static std::string Recording(int ticks) {
    replay::Replay run;
    run.title = "a dropped run";
    run.version = replay::GameVersion();
    run.ticks = ticks;
    run.events = {{3, replay::Verb::Key, 27, 0}};
    std::ostringstream out;
    replay::WriteReplay(out, run);
    return out.str();
  }
};

TEST_F(DroppedReplayFixture, AReplayPlaysInPlaceOfTheGameWhateverTheCaseOfItsName) {
  for (const char* name : {"run.replay", "RUN.Replay"}) {
    game.played.reset();
    TakeDroppedFile(Write(name, Recording(40)), game);
    ASSERT_TRUE(game.played) << name;
    EXPECT_EQ(game.played->title, "a dropped run") << name;
    EXPECT_EQ(game.played->ticks, 40) << name;
    EXPECT_EQ(game.played->events.size(), 1u) << name;
  }
  EXPECT_THAT(game.told, ::testing::IsEmpty());
}

TEST_F(DroppedReplayFixture, AFileThatIsNoReplayByItsNameIsLetBeWhateverItHolds) {
  // The contents are a playable recording, so the name alone can be what turns these files away.
  for (const char* name : {"run.txt", "run", "run.replay.bak", "replay"})
    TakeDroppedFile(Write(name, Recording(40)), game);
  EXPECT_FALSE(game.played);
  EXPECT_THAT(game.told, ::testing::IsEmpty());
}

struct Unplayable {
  const char* what;
  std::string text;
  const char* message;  // a part of what the player is told
};

TEST_F(DroppedReplayFixture, AReplayThatCannotBePlayedIsRefusedWithItsMessageAndNothingPlays) {
  // The damaged and the too large case carry the current version, so that they are not refused for
  // their version first.
  const Unplayable cases[] = {
      {"damaged", "version " + replay::GameVersion() + "\n1 jump 3\n2 key 27\n", "damaged"},
      {"other version", "version 0.1\nticks 5\n", "another version"},
      {"too large", "version " + replay::GameVersion() + "\nticks 999999999\n", "too large"},
      {"cut short", "", "cut short"},
  };
  for (const Unplayable& c : cases) {
    // Cleared so that the count of one below speaks for this case alone.
    game.told.clear();
    TakeDroppedFile(Write("bad.replay", c.text), game);
    EXPECT_FALSE(game.played) << c.what;
    ASSERT_EQ(game.told.size(), 1u) << c.what;
    EXPECT_THAT(game.told[0], HasSubstr("bad.replay: ")) << c.what;
    EXPECT_THAT(game.told[0], HasSubstr(c.message)) << c.what;
  }
}

TEST_F(DroppedReplayFixture, OnlyAPlainFileIsOpened) {
  // A folder and a missing file, both with the right extension: unlike a wrong name, these are
  // answered with a message.
  fs::create_directories(folder / "runs.replay");
  TakeDroppedFile(folder / "runs.replay", game);
  TakeDroppedFile(folder / "gone.replay", game);
  EXPECT_FALSE(game.played);
  ASSERT_EQ(game.told.size(), 2u);
  EXPECT_THAT(game.told[0], HasSubstr("runs.replay: it is not a file"));
  EXPECT_THAT(game.told[1], HasSubstr("gone.replay: it is not there"));
}

}  // namespace
}  // namespace vortan::screens
