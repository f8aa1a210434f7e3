/*
 * Creates a file exclusively and wraps its descriptor in an object that closes it when destroyed.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system/NewFile.h"

namespace vortan::platform {

namespace {

class PosixNewFile : public NewFile {
 public:
  explicit PosixNewFile(int descriptor) : descriptor_(descriptor) {}
  ~PosixNewFile() override { ::close(descriptor_); }
  PosixNewFile(const PosixNewFile&) = delete;
  PosixNewFile& operator=(const PosixNewFile&) = delete;

  bool Write(std::string_view bytes, std::error_code& error) override {
    while (!bytes.empty()) {
      const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
      // Interrupted by a signal before writing anything: the same bytes are tried again.
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        // A write of 0 sets no errno, so it is reported as a full disk.
        error = std::error_code(written < 0 ? errno : ENOSPC, std::generic_category());
        return false;
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

 private:
  int descriptor_;
};

}  // namespace

std::unique_ptr<NewFile> NewFile::Create(const std::filesystem::path& path,
                                         std::error_code& error) {
  // O_EXCL makes the check and the creation one step; a taken name gives EEXIST, which equals
  // std::errc::file_exists.
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    error = std::error_code(errno, std::generic_category());
    return nullptr;
  }
  error.clear();
  return std::make_unique<PosixNewFile>(descriptor);
}

}  // namespace vortan::platform
