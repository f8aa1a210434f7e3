#include "platform/system/WarningLog.h"

namespace vortan::platform {

// Standard error alone: where a terminal shows it, or the desktop's session log keeps it.
std::filesystem::path LogFileIn(const std::filesystem::path&) {
  return {};
}

}  // namespace vortan::platform
