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

// An indexer or an antivirus reading the old file holds it open for a moment, and the replacement
// is refused meanwhile: tried again, kTries times over about a second, before giving up.
constexpr int kTries = 10;
constexpr DWORD kPauseMillis = 110;

// The refusals that another program holding the file gives; a read-only file refuses for good.
bool HeldByAnother(DWORD code, const std::filesystem::path& path) {
  if (code != ERROR_ACCESS_DENIED && code != ERROR_SHARING_VIOLATION &&
      code != ERROR_LOCK_VIOLATION)
    return false;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY);
}

// Gives the temporary file the path's name, replacing the file there, trying again while another
// program holds that file. Says in `reason` how long it waited or why it failed.
bool Replace(const std::filesystem::path& temporary, const std::filesystem::path& path,
             std::string& reason) {
  for (int tried = 1;; ++tried) {
    // Unlike rename() here, MoveFileEx replaces an existing file only when told to; the
    // write-through returns once the new name is on the disk.
    if (MoveFileExW(temporary.c_str(), path.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      if (tried > 1)
        reason = "the settings file " + path.string() +
                 " was held by another program; replaced at try " + std::to_string(tried);
      return true;
    }
    const DWORD code = GetLastError();
    reason = LastErrorText();
    if (!HeldByAnother(code, path)) return false;
    if (tried == kTries) {
      reason += " (held by another program through " + std::to_string(kTries) + " tries)";
      return false;
    }
    Sleep(kPauseMillis);
  }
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
  if (written && Replace(temporary, path, reason)) return true;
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
