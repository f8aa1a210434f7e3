#include <SDL.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>
#include <winioctl.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/PlayerFiles.h"
#include "platform/system/PlayerFilesWindows.h"
#include "platform/system/SystemErrorWindows.h"

namespace vortan::platform {

namespace {

std::string LastErrorText() {
  return SystemErrorText(GetLastError());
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
std::filesystem::path SettingsPath() {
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

namespace windows_files {

bool LiesWithin(std::wstring_view folder, std::wstring_view root) {
  const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  while (!root.empty() && separator(root.back())) root.remove_suffix(1);
  while (!folder.empty() && separator(folder.back())) folder.remove_suffix(1);
  if (root.empty() || folder.size() < root.size()) return false;
  if (folder.size() > root.size() && !separator(folder[root.size()])) return false;
  return CompareStringOrdinal(folder.data(), static_cast<int>(root.size()), root.data(),
                              static_cast<int>(root.size()), TRUE) == CSTR_EQUAL;
}

LinkTarget LinkInReparseData(std::span<const std::uint8_t> data) {
  // REPARSE_DATA_BUFFER's symbolic-link form, whose header lies in the driver kit's headers only:
  // the tag, the data's length and a reserved word, then the two names' offsets and lengths in
  // bytes, counted from the names' buffer, and the flags.
  constexpr std::size_t kNames = 20;
  constexpr std::uint32_t kRelative = 1;  // SYMLINK_FLAG_RELATIVE
  const auto word = [&](std::size_t at) { return std::uint32_t(data[at] | data[at + 1] << 8); };
  if (data.size() < 4) return {true, {}, "its reparse data is cut short"};
  const std::uint32_t tag = word(0) | word(2) << 16;
  if (tag != IO_REPARSE_TAG_SYMLINK) return {};
  if (data.size() < kNames) return {true, {}, "its reparse data is cut short"};
  const auto name = [&](std::size_t field) -> std::optional<std::wstring> {
    const std::size_t offset = word(field), length = word(field + 2);
    if (length % 2 || kNames + offset + length > data.size()) return std::nullopt;
    std::wstring text(length / 2, L'\0');
    std::memcpy(text.data(), data.data() + kNames + offset, length);
    return text;
  };
  const std::optional<std::wstring> substitute = name(8), printed = name(12);
  if (!substitute || !printed) return {true, {}, "its reparse data names a path outside itself"};
  const std::uint32_t flags = word(16) | word(18) << 16;
  std::wstring to = *printed;
  if (to.empty()) {
    to = *substitute;
    // The object manager's name of a DOS path, which no Win32 call takes.
    if (!(flags & kRelative) && to.starts_with(L"\\??\\")) to.erase(0, 4);
  }
  if (to.empty()) return {true, {}, "it names no path"};
  return {true, std::filesystem::path(to), {}};
}

}  // namespace windows_files

namespace {

// The full path of folder with every link and junction on the way resolved, as the system names
// it; empty where it is no folder.
std::wstring FinalFolderPath(const std::filesystem::path& folder) {
  const HANDLE handle = CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return {};
  std::wstring path;
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileInformationByHandle(handle, &information) &&
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    for (DWORD room = MAX_PATH;;) {
      path.resize(room);
      const DWORD length =
          GetFinalPathNameByHandleW(handle, path.data(), room, FILE_NAME_NORMALIZED);
      if (length < room) {
        path.resize(length);  // 0 on failure
        break;
      }
      room = length;  // what it needs, with the terminating zero
    }
  }
  CloseHandle(handle);
  return path;
}

// The user's profile, C:\Users\<name>, under which the roaming and local application data lie.
std::filesystem::path ProfileFolder() {
  wchar_t* folder = nullptr;
  std::filesystem::path profile;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Profile, 0, nullptr, &folder))) profile = folder;
  CoTaskMemFree(folder);
  return profile;
}

}  // namespace

LinkTarget ReadLink(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return {};
  const HANDLE link = CreateFileW(
      path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (link == INVALID_HANDLE_VALUE) return {true, {}, LastErrorText()};
  std::vector<std::uint8_t> data(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
  DWORD length = 0;
  const bool read = DeviceIoControl(link, FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(),
                                    static_cast<DWORD>(data.size()), &length, nullptr);
  const std::string reason = read ? std::string() : LastErrorText();
  CloseHandle(link);
  if (!read) return {true, {}, reason};
  data.resize(length);
  return windows_files::LinkInReparseData(data);
}

// Windows gives a folder an access list, not one owner: a folder of the user's own is one under
// the user's profile, where the application data and the documents lie and no other user writes
// by default. Both are compared as the system resolves them, so that a junction inside the profile
// that leads out of it leads out.
bool IsOwnFolder(const std::filesystem::path& folder) {
  const std::filesystem::path profile = ProfileFolder();
  if (profile.empty()) return false;
  const std::wstring own = FinalFolderPath(profile);
  const std::wstring resolved = FinalFolderPath(folder);
  return !own.empty() && !resolved.empty() && windows_files::LiesWithin(resolved, own);
}

}  // namespace vortan::platform
