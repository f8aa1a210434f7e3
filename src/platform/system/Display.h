#pragma once

#include <string>
#include <string_view>

namespace vortan::platform {

// What the game says when it cannot reach a display, with SDL's reason. A POSIX desktop names its
// displays in the environment (X11's DISPLAY, WAYLAND_DISPLAY), and the message names the ones
// tried; a Windows program draws on the desktop it was started on, and names none.
std::string DisplayFailure(std::string_view reason);

}  // namespace vortan::platform
