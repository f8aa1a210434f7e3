#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/system/NewFile.h"

namespace vortan::screens {

// The player's recent runs, each in a file of its own in a folder (`runs` beside the settings),
// named by the local time it began: a crash, or the next start, loses none of them. A run's file
// is made only once a game has begun in it (PlayBegan), so a start that has not played (the menu,
// the options, Esc, EXIT, a key held on the title) replaces nothing; it is made anew, never over
// another's, so two copies of the game never share one; and once it is made the oldest runs beyond
// the last kKept go. A run that cannot be written is said once in the warnings, and play goes on.
// The newest run is also copied to `last.replay` as it ends, where players and the README have long
// found it.
class RecentRuns {
 public:
  static constexpr int kKept = 10;
  using MakeFile = std::function<std::unique_ptr<platform::NewFile>(
      const std::filesystem::path& path, std::error_code& error)>;

  // `lastRun`: where the newest run is copied as it ends (empty: nowhere).
  RecentRuns(std::filesystem::path folder, std::filesystem::path lastRun, std::ostream& warnings,
             std::chrono::system_clock::time_point start = std::chrono::system_clock::now(),
             MakeFile makeFile = platform::NewFile::Create);
  ~RecentRuns();
  RecentRuns(const RecentRuns&) = delete;
  RecentRuns& operator=(const RecentRuns&) = delete;

  // Where the run is recorded. What comes before its first flush is the file's header; the file
  // is made at the first flush once play has begun, with everything held until then.
  std::ostream& Stream() { return stream_; }
  // A game has begun in the run: it is worth a file from the next flush on.
  void PlayBegan() { buffer_.playBegan = true; }
  // The run's file once made; empty before.
  const std::filesystem::path& File() const { return buffer_.file; }

  // The files of a runs folder, oldest first.
  static std::vector<std::filesystem::path> Runs(const std::filesystem::path& folder);

 private:
  struct Buffer : std::streambuf {
    RecentRuns* owner = nullptr;
    std::string held;  // what has not reached the file yet
    std::size_t headerEnd = std::string::npos;
    std::unique_ptr<platform::NewFile> made;
    std::filesystem::path file;
    bool failed = false;
    bool playBegan = false;

    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;
  };

  // Makes the run's file under a name of its own; false where it cannot.
  bool MakeRunFile();
  void ForgetOldRuns() const;
  void Fail(const std::string& what, const std::error_code& error);

  std::filesystem::path folder_;
  std::filesystem::path lastRun_;
  std::ostream& warnings_;
  std::chrono::system_clock::time_point start_;
  MakeFile makeFile_;
  Buffer buffer_;
  std::ostream stream_;
};

}  // namespace vortan::screens
