#include <SDL.h>
#include <windows.h>

#include <string>

#include "platform/sdl/Settings.h"
#include "platform/sdl/SettingsSystem.h"

namespace vortan::platform {

namespace {

// The system's words for its last error, on one line.
std::string LastErrorText() {
  const DWORD code = GetLastError();
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = length ? std::string(text, length) : "error " + std::to_string(code);
  LocalFree(text);
  while (!reason.empty() &&
         (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
    reason.pop_back();
  return reason;
}

}  // namespace

// The user's roaming application data: %APPDATA%\Vortan\settings. Nothing is ever written beside
// the executable, which may lie in a folder the player cannot write.
std::filesystem::path SettingsFile::DefaultPath() {
  char* folder = SDL_GetPrefPath("", "Vortan");  // made if missing; UTF-8, ends with a backslash
  if (!folder) return {};
  const std::string utf8 = folder;
  SDL_free(folder);
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())) / "settings";
}

bool WriteWhole(const std::filesystem::path& path, const std::string& text, std::string& reason) {
  const std::filesystem::path temporary =
      path.wstring() + L".new." + std::to_wstring(GetCurrentProcessId());
  const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    reason = LastErrorText();
    return false;
  }
  DWORD done = 0;
  bool written = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &done, nullptr) &&
                 done == text.size() && FlushFileBuffers(file);
  if (!written) reason = LastErrorText();
  CloseHandle(file);
  // Unlike rename() here, MoveFileEx replaces an existing file only when told to; the write-through
  // returns once the new name is on the disk.
  if (written && MoveFileExW(temporary.c_str(), path.c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  if (written) reason = LastErrorText();
  DeleteFileW(temporary.c_str());
  return false;
}

// Windows gives a folder an access list, not one owner, and only an administrator makes links by
// default: any folder is followed, and the replace fails with the system's reason where the user
// may not write.
bool IsOwnFolder(const std::filesystem::path& folder) {
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace vortan::platform
