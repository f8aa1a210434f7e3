#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

namespace vortan::platform {

// A file made anew, never one that was there: two copies of the game that ask for one name at
// once never share the file, as the system makes it for one of them only.
class NewFile {
 public:
  virtual ~NewFile() = default;
  // Writes all of `bytes`; false when the system would not (a full disk), with why in `error`.
  virtual bool Write(std::string_view bytes, std::error_code& error) = 0;

  // The file of that name, made now, readable and writable by its user; null, with why in
  // `error`, where one of that name is there already (std::errc::file_exists) or it cannot be
  // made.
  static std::unique_ptr<NewFile> Create(const std::filesystem::path& path, std::error_code& error);
};

}  // namespace vortan::platform
