/*
 * Puts a fixed opening before the reason, which stays unchanged.
 */
#include "platform/system/Display.h"

namespace vortan::platform {

std::string DisplayFailure(std::string_view reason) {
  return "Cannot open the display: " + std::string(reason);
}

}  // namespace vortan::platform
