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

}  // namespace

bool HoldsPlay(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // An event begins with its tick; the header and the count of ticks do not.
    if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
      const std::size_t space = line.find(' ');
      const std::string_view verb =
          space == std::string_view::npos
              ? std::string_view()
              : line.substr(space + 1, line.find(' ', space + 1) - space - 1);
      if (verb != "stall" && verb != "move") return true;
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return false;
}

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
  fs::copy_file(buffer_.file, lastRun_, fs::copy_options::overwrite_existing, error);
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
    if (!HoldsPlay(std::string_view(held).substr(headerEnd))) return 0;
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
    const fs::path path =
        folder_ / fs::path(base + (n == 1 ? "" : "-" + std::to_string(n)) + ".replay");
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
    if (it->path().extension() == ".replay" && it->is_regular_file(error))
      runs.push_back(it->path());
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
