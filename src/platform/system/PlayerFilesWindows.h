#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/system/PlayerFiles.h"

// The parts of PlayerFilesWindows.cpp that decide from plain values, for its tests: Wine makes no
// symbolic links, so links themselves are tested only where Windows lets the user make them.
namespace vortan::platform::windows_files {

// Whether folder is root or lies under it, both full paths as the system gives them
// (GetFinalPathNameByHandle): compared whole name by whole name, in any case, as Windows names are.
bool LiesWithin(std::wstring_view folder, std::wstring_view root);

// What FSCTL_GET_REPARSE_POINT gave for a file: a symbolic link and the path it holds (its printed
// form, or the system's with the "\??\" taken off), or no link at all for any other kind of
// reparse point (a cloud file's placeholder, a deduplicated file), which is read as the file it is.
LinkTarget LinkInReparseData(std::span<const std::uint8_t> data);

}  // namespace vortan::platform::windows_files
