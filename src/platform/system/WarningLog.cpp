/*
 * Copies one stream's text to the console's buffer and, up to a size cap, to a file's. Text enters
 * Both through xsputn or overflow, which pass the file's share through ToFile. A newline in it
 * makes them call sync on both buffers.
 */
#include "platform/system/WarningLog.h"

#include <algorithm>
#include <cstring>

namespace vortan::platform {

WarningLog::WarningLog(std::ostream& console, const std::filesystem::path& file)
    : path_(file), both_(console.rdbuf()), stream_(&both_) {
  if (path_.empty()) return;
  file_.open(path_, std::ios::binary | std::ios::trunc);
  if (file_) {
    both_.SetFile(file_.rdbuf());
  } else {
    console << "vortan: cannot write the log " << path_.string() << std::endl;
    // Emptied so that File() names no log that is not written.
    path_.clear();
  }
}

WarningLog::~WarningLog() {
  stream_.flush();
}

WarningLog::Both::int_type WarningLog::Both::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char one = traits_type::to_char_type(c);
  console_->sputc(one);
  ToFile(&one, 1);
  if (one == '\n') sync();
  return c;
}

std::streamsize WarningLog::Both::xsputn(const char* text, std::streamsize count) {
  console_->sputn(text, count);
  ToFile(text, count);
  if (std::memchr(text, '\n', static_cast<std::size_t>(count))) sync();
  // The full count even where the file took less: a short one would fail the stream and silence
  // the console too.
  return count;
}

int WarningLog::Both::sync() {
  // Called as each line ends, not only when the stream is flushed: a crash after a line loses
  // none of the lines before it.
  const int console = console_->pubsync();
  const int file = file_ ? file_->pubsync() : 0;
  return console == 0 && file == 0 ? 0 : -1;
}

void WarningLog::Both::ToFile(const char* text, std::streamsize count) {
  if (!file_ || written_ >= kLargestFile) return;
  // With 65,530 bytes written, room is 6: a 10-byte text keeps its first 6.
  const auto room = static_cast<std::streamsize>(kLargestFile - written_);
  const std::streamsize kept = std::min(count, room);
  file_->sputn(text, kept);
  written_ += static_cast<std::size_t>(kept);
}

}  // namespace vortan::platform
