/*
 * Checks how RecentRuns writes a run while it is played. Text goes into its stream and each flush
 * ends a tick; the header is held back until a first real input arrives, and only then does a file
 * named after the start time appear and the oldest one go. The tests write such ticks by hand,
 * then compare the folder, the files and the warnings. What becomes of `last` is checked after the
 * recorder's scope has ended. A disk that fails must cost one warning line and leave the stream
 * usable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "screens/RecentRuns.h"

namespace vortan::screens {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr const char* kHeader = "# A run recorded by the game\nversion 1\n";

// Binary mode keeps line ends as written. A file that cannot be opened reads as an empty string,
// which no expected run equals.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the player's clock read at that time.
std::string LocalTimeName(std::chrono::system_clock::time_point at) {
  const std::time_t time = std::chrono::system_clock::to_time_t(at);
  // The name has 19 characters and goes down to the second, so two runs begun within one second
  // share it.
  char name[32] = "";
  std::strftime(name, sizeof name, "%Y-%m-%d_%H-%M-%S", std::localtime(&time));
  return name;
}

std::vector<std::string> Names(const std::vector<fs::path>& paths) {
  std::vector<std::string> names;
  for (const fs::path& path : paths) names.push_back(path.filename().string());
  return names;
}

// A disk that takes `room` bytes, then no more.
struct FullDisk : platform::NewFile {
  std::size_t room = 0;
  // All or nothing: a write that does not fit takes no bytes and leaves `room` as it was.
  bool Write(std::string_view bytes, std::error_code& error) override {
    if (bytes.size() <= room) {
      room -= bytes.size();
      return true;
    }
    error = std::make_error_code(std::errc::no_space_on_device);
    return false;
  }
};

struct RecentRunsTest : ::testing::Test {
  // The process id and the test's name keep tests running side by side out of each other's folder.
  // `folder` and `last` are built from `home`, so it has to stay declared first.
  fs::path home =
      fs::temp_directory_path() / ("vortan-runs-" + std::to_string(getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path folder = home / "runs";
  fs::path last = home / "last.replay";
  std::ostringstream warnings;
  // 2026-12-18 at some second, local time: the names follow it.
  std::chrono::system_clock::time_point start = std::chrono::system_clock::from_time_t(1797600000);

  RecentRunsTest() { fs::create_directories(folder); }
  ~RecentRunsTest() override {
    std::error_code ignored;
    // The error is ignored rather than thrown, since an exception leaving a destructor would end
    // the program.
    fs::remove_all(home, ignored);
  }
  // Earlier runs, oldest first, one an hour before `start`.
  std::vector<fs::path> EarlierRuns(int count) {
    std::vector<fs::path> made;
    // Counting down gives the oldest first: for 3, the starts lie 3, 2 and 1 hours back.
    for (int i = count; i > 0; --i) {
      RecentRuns earlier(folder, {}, warnings, start - std::chrono::hours(i));
      // The input line is needed: a run with its header alone gets no file, and File() would be
      // empty.
      earlier.Stream() << kHeader << std::flush << "1 down 40\n" << std::flush;
      made.push_back(earlier.File());
    }
    return made;
  }
};

TEST_F(RecentRunsTest, AStartThatHasNotPlayedKeepsNoRunAndReplacesNone) {
  // The folder is full, so a new file wrongly made would push the oldest one out and show in the
  // list.
  const std::vector<fs::path> earlier = EarlierRuns(RecentRuns::kKept);
  std::ofstream(last, std::ios::binary) << "an earlier run";
  {
    RecentRuns runs(folder, last, warnings, start);
    // The header, ticks with no play but the pointer and their pace, and the ending's count.
    runs.Stream() << kHeader << std::flush;
    for (int tick = 0; tick < 5; ++tick) runs.Stream() << std::flush;
    runs.Stream() << "2 move 399 301\n4 stall 340\n" << std::flush;
    runs.Stream() << "ticks 5\n" << std::flush;
    EXPECT_TRUE(runs.File().empty());
  }
  EXPECT_EQ(RecentRuns::Runs(folder), earlier);
  EXPECT_EQ(Read(last), "an earlier run");
  EXPECT_EQ(warnings.str(), "");
}

TEST_F(RecentRunsTest, ARunIsKeptFromItsFirstInputAndOnlyThenTheOldestGoes) {
  const std::vector<fs::path> earlier = EarlierRuns(RecentRuns::kKept);
  {
    RecentRuns runs(folder, last, warnings, start);
    runs.Stream() << kHeader << std::flush << std::flush;
    EXPECT_EQ(RecentRuns::Runs(folder), earlier) << "nothing played yet";
    runs.Stream() << "3 click 404 156\n" << std::flush;
    ASSERT_FALSE(runs.File().empty());
    EXPECT_EQ(runs.File().filename().string(), LocalTimeName(start) + ".replay");
    std::vector<fs::path> kept(earlier.begin() + 1, earlier.end());
    kept.push_back(runs.File());
    EXPECT_EQ(RecentRuns::Runs(folder), kept) << "the oldest goes, the newest is last";
    EXPECT_EQ(Read(runs.File()), std::string(kHeader) + "3 click 404 156\n")
        << "the run reaches its file at each tick";
    runs.Stream() << "ticks 3\n" << std::flush;
  }
  const std::vector<fs::path> kept = RecentRuns::Runs(folder);
  EXPECT_EQ(Read(kept.back()), std::string(kHeader) + "3 click 404 156\nticks 3\n");
  EXPECT_EQ(Read(last), Read(kept.back())) << "last.replay is the newest run's copy";
  EXPECT_EQ(warnings.str(), "");
}

TEST_F(RecentRunsTest, TwoCopiesBegunInTheSameSecondKeepTwoFiles) {
  RecentRuns first(folder, {}, warnings, start);
  RecentRuns second(folder, {}, warnings, start);
  first.Stream() << kHeader << std::flush << "1 key 1\n" << std::flush;
  second.Stream() << kHeader << std::flush << "1 key 2\n" << std::flush;
  // The first run writes again after the second has its file, which would show if both shared one.
  first.Stream() << "2 key 3\n" << std::flush;
  ASSERT_NE(first.File(), second.File());
  EXPECT_EQ(Names(RecentRuns::Runs(folder)),
            (std::vector{first.File().filename().string(), second.File().filename().string()}));
  EXPECT_EQ(Read(first.File()), std::string(kHeader) + "1 key 1\n2 key 3\n");
  EXPECT_EQ(Read(second.File()), std::string(kHeader) + "1 key 2\n");
}

TEST_F(RecentRunsTest, AWriteThatFailsIsSaidOnceAndPlayGoesOn) {
  struct Case {
    const char* what;
    RecentRuns::MakeFile makeFile;
  };
  const Case cases[] = {
      {"a disk that fills up",
       [](const fs::path&, std::error_code&) {
         auto disk = std::make_unique<FullDisk>();
         // The header's 39 bytes and the first tick's 18 make 57 and fit; the second tick's 18 do
         // not, so the disk fills in the middle of the run.
         disk->room = 60;
         return disk;
       }},
      {"a file that cannot be made",
       [](const fs::path&, std::error_code& error) -> std::unique_ptr<platform::NewFile> {
         error = std::make_error_code(std::errc::permission_denied);
         return nullptr;
       }},
  };
  for (const Case& c : cases) {
    // The cases share this stream, so the count of lines below needs it emptied.
    warnings.str("");
    {
      RecentRuns runs(folder, last, warnings, start, c.makeFile);
      runs.Stream() << kHeader << std::flush;
      for (int tick = 1; tick < 50; ++tick)
        runs.Stream() << tick << " down 40\n" << tick << " up 40\n" << std::flush;
      runs.Stream() << "ticks 50\n" << std::flush;
      EXPECT_TRUE(runs.Stream().good()) << c.what;
    }
    const std::string said = warnings.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": " << said;
    EXPECT_THAT(said, HasSubstr(folder.string())) << c.what;
    EXPECT_FALSE(fs::exists(last)) << c.what;
  }
}

TEST_F(RecentRunsTest, AFolderThatCannotBeMadeIsSaidOnce) {
  // A plain file stands where the parent folder would be, so no folder can be made under it.
  std::ofstream(home / "not-a-folder") << "a file where the folder would go";
  RecentRuns runs(home / "not-a-folder" / "runs", {}, warnings, start);
  runs.Stream() << kHeader << std::flush;
  // Four ticks bring four chances to complain; one line must be all.
  for (int tick = 1; tick < 5; ++tick) runs.Stream() << tick << " key 13\n" << std::flush;
  EXPECT_TRUE(runs.File().empty());
  const std::string said = warnings.str();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_THAT(said, HasSubstr("not kept"));
}

}  // namespace
}  // namespace vortan::screens
