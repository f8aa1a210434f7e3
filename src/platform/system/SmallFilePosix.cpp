#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/system/SmallFile.h"

namespace vortan::platform {

SmallFile ReadSmallFile(const std::filesystem::path& path, std::size_t limit) {
  // Not blocking: opening a pipe for reading would otherwise wait for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {SmallFile::Found::Missing, {}, std::strerror(errno)};
    if (errno == ELOOP) return {SmallFile::Found::NotAFile, {}, "it is a symbolic link"};
    return {SmallFile::Found::Unreadable, {}, std::strerror(errno)};
  }
  SmallFile file{SmallFile::Found::Text, {}, {}};
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    file = {SmallFile::Found::Unreadable, {}, std::strerror(errno)};
  } else if (!S_ISREG(status.st_mode)) {
    file = {SmallFile::Found::NotAFile,
            {},
            S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a plain file"};
  } else {
    // One byte past the limit tells a file that is too long, whatever its size said a moment ago.
    file.text.resize(limit + 1);
    std::size_t done = 0;
    while (done < file.text.size()) {
      const ssize_t n = read(fd, file.text.data() + done, file.text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        file = {SmallFile::Found::Unreadable, {}, std::strerror(errno)};
        break;
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (file.found == SmallFile::Found::Text) {
      file.text.resize(done);
      if (done > limit)
        file = {SmallFile::Found::TooLarge,
                {},
                "it is longer than " + std::to_string(limit) + " bytes"};
    }
  }
  close(fd);
  return file;
}

}  // namespace vortan::platform
