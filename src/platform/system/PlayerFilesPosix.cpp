#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/system/PlayerFiles.h"

namespace vortan::platform {

namespace {

// The whole file written to an open descriptor, then flushed to the disk.
bool WriteAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return fsync(fd) == 0;
}

}  // namespace

std::filesystem::path SettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative value is to be ignored, as if unset.
  if (config && *config == '/') return std::filesystem::path(config) / "vortan" / "settings";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".config" / "vortan" / "settings";
  return {};
}

bool WriteWhole(const std::filesystem::path& path, const std::string& text, std::string& reason) {
  const std::string temporary = path.string() + ".new." + std::to_string(getpid());
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // The new file takes the old one's mode: a file the player made private stays private.
  struct stat old {};
  const bool kept = fd < 0 || stat(path.c_str(), &old) != 0 || !S_ISREG(old.st_mode) ||
                    fchmod(fd, old.st_mode & 07777) == 0;
  bool written = fd >= 0 && kept && WriteAll(fd, text);
  if (fd >= 0 && close(fd) != 0) written = false;
  // rename() replaces an existing file in one step.
  if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  reason = std::strerror(errno);
  if (fd >= 0) unlink(temporary.c_str());
  return false;
}

LinkTarget ReadLink(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return {};
  std::filesystem::path to = std::filesystem::read_symlink(path, error);
  if (error) return {true, {}, error.message()};
  return {true, std::move(to), {}};
}

// Owned by the user who runs the game, as the folders under the home are.
bool IsOwnFolder(const std::filesystem::path& folder) {
  struct stat status {};
  return stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == geteuid();
}

}  // namespace vortan::platform
