#pragma once

#include <cstdlib>

namespace vortan {

// Selects SDL's window-less video driver before the application starts: real windows, events,
// event loop and software renderer, with no display needed. Errors go to stderr only.
struct HeadlessVideo {
  HeadlessVideo() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("VORTAN_NO_ERROR_BOX", "1", 1);
  }
};

}  // namespace vortan
