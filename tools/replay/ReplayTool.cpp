// Makes, records and checks the game's replays.
//   vortan_replay --record A.replay...   writes A.expected beside each replay, from the game now
//   vortan_replay --check A.replay...    compares the game now with each A.expected
//   vortan_replay --make NAME DIR        writes DIR/NAME.replay from its recipe (--make lists them)
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "Recipes.h"
#include "support/Replay.h"

namespace {

namespace fs = std::filesystem;
using namespace vortan::replay;

// A file that cannot be opened raises an exception, which main turns into a message and exit code
// 1.
Replay Load(const fs::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  return ParseReplay(in);
}

// Takes the path by value, as replace_extension changes it in place: dir/a.replay gives
// dir/a.expected.
fs::path ExpectedOf(fs::path replay) {
  return replay.replace_extension(".expected");
}

int Usage() {
  std::cerr << "usage: vortan_replay --record FILE.replay...\n"
               "       vortan_replay --check FILE.replay...\n"
               "       vortan_replay --make NAME DIR\n";
  return 2;
}

}  // namespace

// Exit code 0 means success, 1 a difference or an error, and 2 a wrong command line.
int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string mode = argv[1];
  try {
    if (mode == "--make") {
      if (argc != 4) {
        // The names go to the error stream in the map's sorted order, followed by the usage text.
        for (const auto& [name, recipe] : Recipes()) std::cerr << name << '\n';
        return Usage();
      }
      auto it = Recipes().find(argv[2]);
      if (it == Recipes().end()) throw std::runtime_error(std::string("no recipe ") + argv[2]);
      const fs::path out = fs::path(argv[3]) / (it->first + ".replay");
      std::ofstream file(out);
      // The recipe is called here, so the whole game is played before its replay is written.
      WriteReplay(file, it->second());
      std::cout << "wrote " << out.string() << '\n';
      return file ? 0 : 1;
    }
    if (mode != "--record" && mode != "--check") return Usage();
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
      const fs::path path = argv[i];
      const Replay replay = Load(path);
      if (mode == "--record") {
        std::ofstream out(ExpectedOf(path));
        Record(replay, out);
        // A failed open leaves the stream in a failed state, so this test after Record catches
        // that too.
        if (!out) throw std::runtime_error("cannot write " + ExpectedOf(path).string());
        std::cout << "recorded " << ExpectedOf(path).string() << " (" << replay.ticks << " ticks, "
                  << fs::file_size(ExpectedOf(path)) << " bytes)\n";
      } else {
        std::ifstream expected(ExpectedOf(path));
        if (!expected) throw std::runtime_error("cannot open " + ExpectedOf(path).string());
        // An empty report means the game still matches. A difference is counted and the remaining
        // files are still checked, whereas an exception ends the whole run.
        const std::string report = Check(replay, expected);
        std::cout << path.string() << ": " << (report.empty() ? "same\n" : report);
        if (!report.empty()) ++failures;
      }
    }
    return failures ? 1 : 0;
  } catch (const std::exception& e) {
    std::cerr << "vortan_replay: " << e.what() << '\n';
    return 1;
  }
}
