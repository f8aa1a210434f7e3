#include "platform/system/WarningLog.h"

namespace vortan::platform {

// Beside the settings, in %APPDATA%\Vortan: the windowed executable's standard error goes nowhere.
std::filesystem::path LogFileIn(const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  return folder / "vortan.log";
}

}  // namespace vortan::platform
