/*
 * Builds the message from two display names: the short overload reads them from the environment
 * and passes them to the long one, which touches no environment itself.
 */
#include "platform/system/DisplayPosix.h"

#include <cstdlib>

#include "platform/system/Display.h"

namespace vortan::platform {

namespace {

bool NamesADisplay(const char* name) {
  return name && *name;
}

}  // namespace

std::string DisplayFailure(const char* x11Display, const char* waylandDisplay,
                           std::string_view reason) {
  std::string tried;
  if (NamesADisplay(x11Display)) tried = std::string("\"") + x11Display + "\"";
  // With :0 and wayland-0 both set, tried becomes ":0" or "wayland-0", quotes included.
  if (NamesADisplay(waylandDisplay))
    tried += (tried.empty() ? "" : " or ") + std::string("\"") + waylandDisplay + "\"";
  // SDL's reason is left out here.
  if (tried.empty())
    return "Cannot open the display: none is named (DISPLAY and WAYLAND_DISPLAY are not set)";
  return "Cannot open the display " + tried + ": " + std::string(reason);
}

std::string DisplayFailure(std::string_view reason) {
  return DisplayFailure(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), reason);
}

}  // namespace vortan::platform
