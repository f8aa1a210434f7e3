#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/system/WarningLog.h"

namespace vortan::platform {
namespace {

namespace fs = std::filesystem;

struct WarningLogFixture : ::testing::Test {
  fs::path folder = fs::temp_directory_path() / ("vortan-log-" + std::to_string(getpid()));
  fs::path file = folder / "vortan.log";
  std::ostringstream console;

  WarningLogFixture() { fs::create_directories(folder); }
  ~WarningLogFixture() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

// Each line is in the file once ended, while the game still runs and with no flush: a crash
// loses none of them. A console that buffers (standard error may, when it is a file) has it too.
TEST_F(WarningLogFixture, LinesReachTheConsoleAndTheFileAsTheyEnd) {
  const fs::path consoleFile = folder / "stderr";
  std::ofstream bufferedConsole(consoleFile, std::ios::binary);
  WarningLog log(bufferedConsole, file);
  EXPECT_EQ(log.File(), file);
  log.Stream() << "no sound: " << 7 << '\n';
  EXPECT_EQ(Read(file), "no sound: 7\n");
  EXPECT_EQ(Read(consoleFile), "no sound: 7\n");
  log.Stream() << "settings: unreadable\nthe log";
  const std::string both = "no sound: 7\nsettings: unreadable\n";
  EXPECT_EQ(Read(file).substr(0, both.size()), both);
  EXPECT_EQ(Read(consoleFile).substr(0, both.size()), both);
  log.Stream() << " goes on" << std::endl;
  EXPECT_EQ(Read(file), both + "the log goes on\n");
  EXPECT_EQ(Read(consoleFile), both + "the log goes on\n");
}

TEST_F(WarningLogFixture, EachRunBeginsTheFileAnew) {
  { WarningLog(console, file).Stream() << "the first run's line\n"; }
  { WarningLog(console, file).Stream() << "the second's\n"; }
  EXPECT_EQ(Read(file), "the second's\n");
}

// A run that says the same thing on and on fills the console, not the player's disk.
TEST_F(WarningLogFixture, TheFileStopsAtItsLimitAndTheConsoleGetsEverything) {
  const std::string line(99, 'w');
  const int lines = static_cast<int>(WarningLog::kLargestFile / 100) + 10;
  {
    WarningLog log(console, file);
    for (int i = 0; i < lines; ++i) log.Stream() << line << '\n';
  }
  EXPECT_EQ(fs::file_size(file), WarningLog::kLargestFile);
  EXPECT_EQ(console.str().size(), static_cast<std::size_t>(lines) * 100);
}

TEST_F(WarningLogFixture, WithNoFileOrOneThatCannotBeWrittenTheConsoleHasTheLines) {
  struct Case {
    const char* name;
    fs::path path;
    const char* said;  // what the console hears before the warning
  };
  for (const Case& c : {
           Case{"none asked for", {}, ""},
           Case{"its folder missing", folder / "gone" / "vortan.log", "cannot write the log"},
           Case{"a folder in its place", folder, "cannot write the log"},
       }) {
    SCOPED_TRACE(c.name);
    console.str("");
    WarningLog log(console, c.path);
    EXPECT_TRUE(log.File().empty());
    log.Stream() << "no sound\n" << std::flush;
    EXPECT_NE(console.str().find(c.said), std::string::npos) << console.str();
    EXPECT_TRUE(console.str().ends_with("no sound\n")) << console.str();
  }
}

}  // namespace
}  // namespace vortan::platform
