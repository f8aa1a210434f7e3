#include <fstream>
#include <system_error>

#include "platform/system/SmallFile.h"

namespace vortan::platform {

// Windows has no pipes or devices among a user's files to block a read, so the file's kind is
// looked at by name, without following a link, before it is opened.
SmallFile ReadSmallFile(const std::filesystem::path& path, std::size_t limit) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (status.type() == fs::file_type::not_found)
    return {SmallFile::Found::Missing, {}, "not found"};
  if (error) return {SmallFile::Found::Unreadable, {}, error.message()};
  if (fs::is_symlink(status)) return {SmallFile::Found::NotAFile, {}, "it is a symbolic link"};
  if (!fs::is_regular_file(status))
    return {SmallFile::Found::NotAFile,
            {},
            fs::is_directory(status) ? "it is a folder" : "it is not a plain file"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {SmallFile::Found::Unreadable, {}, "it cannot be opened"};
  // One byte past the limit tells a file that is too long, whatever its size said a moment ago.
  SmallFile file{SmallFile::Found::Text, std::string(limit + 1, '\0'), {}};
  in.read(file.text.data(), static_cast<std::streamsize>(file.text.size()));
  if (in.bad()) return {SmallFile::Found::Unreadable, {}, "it cannot be read"};
  file.text.resize(static_cast<std::size_t>(in.gcount()));
  if (file.text.size() > limit)
    return {
        SmallFile::Found::TooLarge, {}, "it is longer than " + std::to_string(limit) + " bytes"};
  return file;
}

}  // namespace vortan::platform
