#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/SettingsFile.h"

namespace {

std::filesystem::path SettingsPath() {
  static const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                            ("vortan-fuzz-settings-" + std::to_string(getpid())) /
                                            "settings";
  return path;
}

}  // namespace

// Any bytes in the settings file give settings without a crash, and whatever they gave is saved
// and read back as the same settings.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  const fs::path path = SettingsPath();
  std::error_code ignored;
  fs::remove_all(path.parent_path(), ignored);
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::ostringstream warnings;
  vortan::platform::SettingsFile file(path, warnings);
  const vortan::platform::Settings read = file.Load();
  if (file.Save(read)) {
    vortan::platform::SettingsFile again(path, warnings);
    if (!(again.Load() == read)) std::abort();
  }
  return 0;
}
