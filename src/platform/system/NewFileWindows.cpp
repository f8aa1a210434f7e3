/*
 * Creates a file only where the name is free and wraps its handle in an object that writes in
 * pieces and closes it when destroyed.
 */
#include <windows.h>

#include <algorithm>

#include "platform/system/NewFile.h"

namespace vortan::platform {

namespace {

std::error_code LastError() {
  return std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

class WindowsNewFile : public NewFile {
 public:
  explicit WindowsNewFile(HANDLE file) : file_(file) {}
  ~WindowsNewFile() override { CloseHandle(file_); }
  // A copy would close the same handle a second time.
  WindowsNewFile(const WindowsNewFile&) = delete;
  WindowsNewFile& operator=(const WindowsNewFile&) = delete;

  bool Write(std::string_view bytes, std::error_code& error) override {
    while (!bytes.empty()) {
      // WriteFile takes its length as a DWORD, so one call gets at most 1 GiB: 2.5 GiB goes as 1,
      // 1 and 0.5 when each call writes its whole piece.
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
      DWORD written = 0;
      if (!WriteFile(file_, bytes.data(), chunk, &written, nullptr) || written == 0) {
        error = LastError();
        return false;
      }
      bytes.remove_prefix(written);
    }
    return true;
  }

 private:
  HANDLE file_;
};

}  // namespace

// CREATE_NEW fails where the name is taken; the name goes to the system as it is, wide.
std::unique_ptr<NewFile> NewFile::Create(const std::filesystem::path& path,
                                         std::error_code& error) {
  // While the file is open, others may read, rename or delete it, but not open it for writing.
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    // Both codes become the portable file_exists, so callers can test for a taken name as on
    // POSIX.
    error = code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS
                ? std::make_error_code(std::errc::file_exists)
                : std::error_code(static_cast<int>(code), std::system_category());
    return nullptr;
  }
  error.clear();
  return std::make_unique<WindowsNewFile>(file);
}

}  // namespace vortan::platform
