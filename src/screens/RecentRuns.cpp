#include "screens/RecentRuns.h"

#include <algorithm>
#include <ctime>
#include <string_view>
#include <tuple>

namespace vortan::screens {

namespace fs = std::filesystem;

namespace {

constexpr int kNamesTried = 100;
constexpr std::size_t kTimeChars = 19;  // "2026-12-18_14-03-27"

// "2026-12-18_14-03-27": local time, which sorts as the runs were played.
std::string StartName(std::chrono::system_clock::time_point start) {
  const std::time_t time = std::chrono::system_clock::to_time_t(start);
  char name[32] = "run";
  if (const std::tm* local = std::localtime(&time))
    std::strftime(name, sizeof name, "%Y-%m-%d_%H-%M-%S", local);
  return name;
}

// A path as the player reads it in a warning, on every system.
std::string Shown(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Whether a file is one of the game's own runs, "2026-12-18_14-03-27.replay" or with "-2" and on:
// a replay the player put in the folder is theirs, and never counted or removed.
bool IsRunName(const fs::path& path) {
  if (path.extension() != ".replay") return false;
  const std::string stem = path.stem().string();
  if (stem.size() < kTimeChars) return false;
  static constexpr std::string_view kShape = "dddd-dd-dd_dd-dd-dd";
  for (std::size_t i = 0; i < kTimeChars; ++i) {
    const bool digit = stem[i] >= '0' && stem[i] <= '9';
    if (kShape[i] == 'd' ? !digit : stem[i] != kShape[i]) return false;
  }
  if (stem.size() == kTimeChars) return true;
  if (stem[kTimeChars] != '-' || stem.size() == kTimeChars + 1) return false;
  for (std::size_t i = kTimeChars + 1; i < stem.size(); ++i)
    if (stem[i] < '0' || stem[i] > '9') return false;
  return true;
}

}  // namespace

RecentRuns::RecentRuns(fs::path folder, fs::path lastRun, std::ostream& warnings,
                       std::chrono::system_clock::time_point start, MakeFile makeFile)
    : folder_(std::move(folder)),
      lastRun_(std::move(lastRun)),
      warnings_(warnings),
      start_(start),
      makeFile_(std::move(makeFile)),
      stream_(&buffer_) {
  buffer_.owner = this;
}

RecentRuns::~RecentRuns() {
  stream_.flush();
  if (!buffer_.made || buffer_.failed || lastRun_.empty()) return;
  buffer_.made.reset();  // closed before it is copied
  std::error_code error;
  // Removed first: the Windows compiler's library takes any two files for one and refuses to copy
  // over an existing file.
  fs::remove(lastRun_, error);
  if (!error) fs::copy_file(buffer_.file, lastRun_, error);
  if (error) Fail("cannot copy the run to " + Shown(lastRun_), error);
}

RecentRuns::Buffer::int_type RecentRuns::Buffer::overflow(int_type c) {
  if (!traits_type::eq_int_type(c, traits_type::eof()))
    held.push_back(traits_type::to_char_type(c));
  return traits_type::not_eof(c);
}

std::streamsize RecentRuns::Buffer::xsputn(const char* s, std::streamsize n) {
  held.append(s, static_cast<std::size_t>(n));
  return n;
}

int RecentRuns::Buffer::sync() {
  if (headerEnd == std::string::npos) {
    headerEnd = held.size();
    return 0;
  }
  if (failed) {
    held.clear();  // play goes on; the run is kept up to where the writing failed
    return 0;
  }
  if (!made) {
    if (!playBegan) return 0;
    if (!owner->MakeRunFile()) {
      failed = true;
      held.clear();
      return 0;
    }
    owner->ForgetOldRuns();
  }
  std::error_code error;
  if (!made->Write(held, error)) {
    failed = true;
    owner->Fail("cannot write " + Shown(file) + "; the run is kept up to here", error);
  }
  held.clear();
  return 0;
}

bool RecentRuns::MakeRunFile() {
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error) {
    Fail("cannot make " + Shown(folder_) + "; this run is not kept", error);
    return false;
  }
  const std::string base = StartName(start_);
  for (int n = 1; n <= kNamesTried; ++n) {
    // Appended piece by piece: GCC 12 takes "-" + std::to_string(n) for an overlapping copy.
    std::string name = base;
    if (n > 1) name.append("-").append(std::to_string(n));
    const fs::path path = folder_ / fs::path(name.append(".replay"));
    buffer_.made = makeFile_(path, error);
    if (buffer_.made) {
      buffer_.file = path;
      return true;
    }
    if (error != std::errc::file_exists) break;
  }
  Fail("cannot make a run's file in " + Shown(folder_) + "; this run is not kept", error);
  return false;
}

std::vector<fs::path> RecentRuns::Runs(const fs::path& folder) {
  std::vector<fs::path> runs;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (IsRunName(it->path()) && it->is_regular_file(error)) runs.push_back(it->path());
  // By the time in their names; of runs begun in one second, the first has no number.
  const auto order = [](const fs::path& run) {
    const auto stem = run.stem().native();
    return std::tuple(stem.substr(0, kTimeChars), stem.size(), stem);
  };
  std::sort(runs.begin(), runs.end(),
            [&](const fs::path& a, const fs::path& b) { return order(a) < order(b); });
  return runs;
}

void RecentRuns::ForgetOldRuns() const {
  const std::vector<fs::path> runs = Runs(folder_);
  const std::size_t extra = runs.size() > kKept ? runs.size() - kKept : 0;
  for (std::size_t i = 0; i < extra; ++i) {
    if (runs[i] == buffer_.file) continue;
    std::error_code ignored;  // another copy of the game may have taken it already
    fs::remove(runs[i], ignored);
  }
}

void RecentRuns::Fail(const std::string& what, const std::error_code& error) {
  warnings_ << "vortan: " << what << " (" << error.message() << ")\n";
}

}  // namespace vortan::screens
