#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace vortan::platform {

// What reading one of the player's small files found.
struct SmallFile {
  enum class Found {
    Text,        // the whole file is in `text`
    Missing,     // nothing of that name
    NotAFile,    // a symbolic link, a folder, a pipe or a device: not read
    TooLarge,    // a file, longer than asked for
    Unreadable,  // it could not be opened or read
  };
  Found found = Found::Missing;
  std::string text;
  // Why it was not read, in words, where it was not.
  std::string reason;
};

// Reads a regular file of at most `limit` bytes whole. A symbolic link in the file's place is not
// followed, so nothing outside the file's folder is read through it; a pipe or a device is neither
// waited on nor read.
SmallFile ReadSmallFile(const std::filesystem::path& path, std::size_t limit);

}  // namespace vortan::platform
