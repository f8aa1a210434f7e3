#include "platform/system/WindowManager.h"

namespace vortan::platform {

// Never asked: SDL has no X11 on this system.
bool X11WindowManagerDoesFullScreen(SDL_Window*) {
  return false;
}

}  // namespace vortan::platform
