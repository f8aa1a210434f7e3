// What reading a replay at the size limit costs, in time and in memory, for the file that costs
// the most: nothing but the shortest lines that hold an event. A program of its own, as it
// counts every allocation of the process to find the reader's peak.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <string>

#include "game/ReplayFile.h"

namespace {

std::size_t live = 0;  // bytes allocated and not yet freed
std::size_t peak = 0;  // the most of them at once since it was last set

void Count(void* p) {
  live += malloc_usable_size(p);
  if (live > peak) peak = live;
}

}  // namespace

void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  Count(p);
  return p;
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
// Kept out of line: inlined where the library pairs new and delete, GCC would take the free
// below for a mismatch with the new it sees there.
[[gnu::noinline]] void operator delete(void* p) noexcept {
  if (!p) return;
  live -= malloc_usable_size(p);
  std::free(p);
}
void operator delete[](void* p) noexcept {
  operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
  operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  operator delete(p);
}

namespace vortan::replay {
namespace {

// A file of the size limit made of one line over and over after "ticks 1", made once each.
const std::filesystem::path& FileAtTheLimit(const std::string& line) {
  static std::map<std::string, std::filesystem::path> made;
  if (const auto it = made.find(line); it != made.end()) return it->second;
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("vortan-replay-at-the-limit-" + std::to_string(made.size()) + ".replay");
  std::string text = "ticks 1\n";
  text.reserve(kMaxReplayBytes);
  while (text.size() + line.size() <= kMaxReplayBytes) text += line;
  text.resize(kMaxReplayBytes, '\n');
  std::ofstream(path, std::ios::binary) << text;
  return made[line] = path;
}

// The lines: 0, the shortest that hold an event ("1 up 1", seven bytes with the end of line), the
// most events a file can hold; 1, a number alone, the most lines, none an event (refused at its
// first line, having made no room for events).
void BM_ReadReplayAtTheLimit(benchmark::State& state) {
  const std::filesystem::path& path = FileAtTheLimit(state.range(0) == 0 ? "1 up 1\n" : "1\n");
  const double fileBytes = static_cast<double>(std::filesystem::file_size(path));
  std::size_t events = 0;
  std::size_t most = 0;
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    const std::size_t before = live;
    peak = live;
    try {
      const Replay replay = ParseReplay(in);
      events = replay.events.size();
      benchmark::DoNotOptimize(replay.events.data());
    } catch (const ReplayError&) {
      events = 0;
    }
    most = std::max(most, peak - before);
  }
  state.counters["file_MB"] = fileBytes / 1e6;
  state.counters["events"] = static_cast<double>(events);
  state.counters["peak_MB"] = static_cast<double>(most) / 1e6;
  state.counters["peak_per_file_byte"] = static_cast<double>(most) / fileBytes;
}
BENCHMARK(BM_ReadReplayAtTheLimit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vortan::replay
