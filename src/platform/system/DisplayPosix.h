#pragma once

#include <string>
#include <string_view>

namespace vortan::platform {

// DisplayFailure as POSIX words it, for the environment's DISPLAY and WAYLAND_DISPLAY (null or
// empty when unset): it names each display set, and never asks whether one is.
std::string DisplayFailure(const char* x11Display, const char* waylandDisplay,
                           std::string_view reason);

}  // namespace vortan::platform
