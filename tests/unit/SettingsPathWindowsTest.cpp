#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SystemFiles.h"
#include "platform/sdl/SettingsFile.h"
#include "platform/system/PlayerFilesWindows.h"
#include "platform/system/WarningLog.h"

namespace vortan::platform {

namespace testing_files {

// Windows has no named pipes among a folder's files.
const bool kHasPipes = false;
bool MakePipe(const std::filesystem::path&) {
  return false;
}
void ReleasePipe(const std::filesystem::path&) {}

// Windows lets only administrators, and developers who turned it on, make symbolic links. Wine's
// CreateSymbolicLinkW says it made one and makes nothing, so a link counts as made only when the
// game would read it as one.
const bool kAnyoneMakesLinks = false;

bool MakeLink(const std::filesystem::path& target, const std::filesystem::path& path) {
  constexpr DWORD kUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
  std::error_code ignored;
  const DWORD toFolder =
      std::filesystem::is_directory(path.parent_path() / target, ignored) ? 1 : 0;
  if (!CreateSymbolicLinkW(path.c_str(), target.c_str(), toFolder | kUnprivileged) &&
      !CreateSymbolicLinkW(path.c_str(), target.c_str(), toFolder))
    return false;
  return ReadLink(path).isLink;
}

// A folder has an access list, not one owner.
bool GiveAway(const std::filesystem::path&) {
  return false;
}

}  // namespace testing_files

namespace {

namespace fs = std::filesystem;

// In the user's roaming application data, in a folder of the game's own, which is there already.
TEST(SettingsPath, IsInTheApplicationData) {
  const char* appData = std::getenv("APPDATA");
  ASSERT_NE(appData, nullptr);
  const fs::path path = SettingsFile::DefaultPath();
  EXPECT_EQ(path.filename(), "settings");
  EXPECT_TRUE(fs::equivalent(path.parent_path(), fs::path(appData) / "Vortan"));
}

// The windowed executable has no console: its warnings go to a log beside the settings as well.
TEST(SettingsPath, TheWarningLogLiesBesideTheSettings) {
  const fs::path folder = SettingsFile::DefaultPath().parent_path();
  EXPECT_EQ(LogFileIn(folder), folder / "vortan.log");
  EXPECT_TRUE(LogFileIn({}).empty());
}

std::filesystem::path KnownFolder(const KNOWNFOLDERID& id) {
  wchar_t* folder = nullptr;
  fs::path path;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &folder))) path = folder;
  CoTaskMemFree(folder);
  return path;
}

// A link to the settings is followed only into the user's profile, where no other user writes by
// default: not into the folders every user shares, nor the system's.
TEST(SettingsPath, OnlyFoldersUnderTheProfileAreTheUsersOwn) {
  const fs::path profile = KnownFolder(FOLDERID_Profile);
  const fs::path shared = KnownFolder(FOLDERID_Public);
  ASSERT_FALSE(profile.empty());
  ASSERT_FALSE(shared.empty());
  const std::string own = "vortan-own-" + std::to_string(GetCurrentProcessId());
  const fs::path dotfiles = profile / own / "dotfiles";
  const fs::path others = shared / own;
  fs::create_directories(dotfiles);
  fs::create_directories(others);
  std::ofstream(dotfiles / "settings") << "fullscreen=1\n";
  struct Case {
    const char* what;
    fs::path folder;
    bool own;
  };
  const Case cases[] = {
      {"the profile itself", profile, true},
      {"a folder in it", dotfiles, true},
      {"the same, written in capitals, with a trailing separator",
       fs::path(CharUpperW(std::wstring(dotfiles.wstring() + L"\\").data())), true},
      {"the same through \"..\"", dotfiles / ".." / "dotfiles", true},
      {"the settings' folder", SettingsFile::DefaultPath().parent_path(), true},
      {"the folder every user shares", shared, false},
      {"a folder in it", others, false},
      {"out of the profile through \"..\"", profile / "..", false},
      {"the system's folder", KnownFolder(FOLDERID_Windows), false},
      {"a file, not a folder", dotfiles / "settings", false},
      {"a folder that is not there", profile / own / "missing", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOwnFolder(c.folder), c.own) << c.what << ": " << c.folder;
  fs::remove_all(profile / own);
  fs::remove_all(others);
}

// Whole names, in any case: C:\Users\Al is not a folder of C:\Users\A.
TEST(SettingsPath, AFolderLiesWithinARootByWholeNames) {
  struct Case {
    const wchar_t* folder;
    const wchar_t* root;
    bool within;
  };
  const Case cases[] = {
      {LR"(\\?\C:\Users\al)", LR"(\\?\C:\Users\al)", true},
      {LR"(\\?\C:\Users\al\dotfiles\vortan)", LR"(\\?\C:\Users\al)", true},
      {LR"(\\?\c:\users\AL\Dotfiles)", LR"(\\?\C:\Users\al\)", true},
      {LR"(\\?\C:\Users\al\)", LR"(\\?\C:\Users\al)", true},
      {LR"(\\?\C:\Users\alan)", LR"(\\?\C:\Users\al)", false},
      {LR"(\\?\C:\Users)", LR"(\\?\C:\Users\al)", false},
      {LR"(\\?\D:\Users\al)", LR"(\\?\C:\Users\al)", false},
      {LR"(\\?\C:\Users\al)", L"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(windows_files::LiesWithin(c.folder, c.root), c.within)
        << fs::path(c.folder) << " in " << fs::path(c.root);
}

// A symbolic link's reparse data as the file system gives it: the tag, the length of what follows,
// a reserved word, the offsets and lengths of the substitute and printed names in the buffer after
// the flags, and the names.
std::vector<std::uint8_t> ReparseData(std::uint32_t tag, const std::wstring& substitute,
                                      const std::wstring& printed, std::uint32_t flags) {
  std::vector<std::uint8_t> data;
  const auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) data.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  const auto bytes = [](const std::wstring& s) { return static_cast<std::uint32_t>(2 * s.size()); };
  put(tag, 4);
  put(12 + bytes(substitute) + bytes(printed), 2);
  put(0, 2);
  put(0, 2);
  put(bytes(substitute), 2);
  put(bytes(substitute), 2);
  put(bytes(printed), 2);
  put(flags, 4);
  for (const std::wstring* name : {&substitute, &printed})
    for (wchar_t c : *name) put(static_cast<std::uint16_t>(c), 2);
  return data;
}

TEST(SettingsPath, OnlyASymbolicLinksReparseDataIsALink) {
  constexpr std::uint32_t kSymbolicLink = 0xA000000C, kCloudFile = 0x9000001A;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> data;
    LinkTarget expected;
  };
  std::vector<std::uint8_t> cutShort =
      ReparseData(kSymbolicLink, LR"(\??\C:\dotfiles\vortan)", LR"(C:\dotfiles\vortan)", 0);
  cutShort.resize(cutShort.size() - 2);
  const Case cases[] = {
      {"an absolute link",
       ReparseData(kSymbolicLink, LR"(\??\C:\dotfiles\vortan)", LR"(C:\dotfiles\vortan)", 0),
       {true, LR"(C:\dotfiles\vortan)", {}}},
      {"a relative link",
       ReparseData(kSymbolicLink, LR"(..\dotfiles\vortan)", L"", 1),
       {true, LR"(..\dotfiles\vortan)", {}}},
      {"a link with no printed name",
       ReparseData(kSymbolicLink, LR"(\??\C:\dotfiles\vortan)", L"", 0),
       {true, LR"(C:\dotfiles\vortan)", {}}},
      {"a cloud file's placeholder", ReparseData(kCloudFile, L"", L"", 0), {}},
      {"a name past the end", cutShort, {true, {}, "its reparse data names a path outside itself"}},
      {"no more than a tag", {0x0C, 0x00, 0x00, 0xA0}, {true, {}, "its reparse data is cut short"}},
  };
  for (const Case& c : cases) {
    const LinkTarget got = windows_files::LinkInReparseData(c.data);
    EXPECT_EQ(got.isLink, c.expected.isLink) << c.what;
    EXPECT_EQ(got.to, c.expected.to) << c.what;
    EXPECT_EQ(got.error, c.expected.error) << c.what;
  }
  // A plain file, a folder and a missing file are no links.
  const fs::path plain =
      fs::temp_directory_path() / ("vortan-plain-" + std::to_string(GetCurrentProcessId()));
  std::ofstream(plain) << "fullscreen=1\n";
  for (const fs::path& path : {plain, plain.parent_path(), plain.parent_path() / "missing"})
    EXPECT_FALSE(ReadLink(path).isLink) << path;
  fs::remove(plain);
}

}  // namespace
}  // namespace vortan::platform
