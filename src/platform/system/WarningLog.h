#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>

namespace vortan::platform {

// Where the game's warning lines go (a settings file it could not read or write, no sound, how it
// draws): the console's stream, and a log file as well where the system gives a player no console
// to read (LogFileIn). The file holds the last run only, begun anew at each start, and at most
// kLargestFile bytes of it; a file that cannot be written leaves the console's stream alone, with
// a line that says so.
class WarningLog {
 public:
  static constexpr std::size_t kLargestFile = 64 * 1024;

  // file: empty for the console alone.
  WarningLog(std::ostream& console, const std::filesystem::path& file);
  WarningLog(const WarningLog&) = delete;
  WarningLog& operator=(const WarningLog&) = delete;
  ~WarningLog();

  std::ostream& Stream() { return stream_; }
  // The file the lines also reach; empty where there is none.
  const std::filesystem::path& File() const { return path_; }

 private:
  // Passes every character to the console's buffer and, up to the size limit, to the file's, and
  // hands each line on from both as it ends, with no flush asked for.
  class Both : public std::streambuf {
   public:
    explicit Both(std::streambuf* console) : console_(console) {}
    void SetFile(std::filebuf* file) { file_ = file; }

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

   private:
    void ToFile(const char* text, std::streamsize count);

    std::streambuf* console_;
    std::filebuf* file_ = nullptr;  // none where there is no file
    std::size_t written_ = 0;
  };

  std::filesystem::path path_;
  std::ofstream file_;
  Both both_;
  std::ostream stream_;
};

// The log file in the given folder (the settings' folder) where the system needs one: on Windows,
// whose windowed executable has no console, vortan.log; elsewhere none (empty), standard error
// being where the player who started the game from a terminal reads it. Each system has its own
// file (WarningLogPosix.cpp, WarningLogWindows.cpp), chosen by the build.
std::filesystem::path LogFileIn(const std::filesystem::path& folder);

}  // namespace vortan::platform
