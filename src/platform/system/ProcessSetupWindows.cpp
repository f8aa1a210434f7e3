#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/system/ProcessSetup.h"

namespace vortan::platform {

// A windowed program starts with no console, and Windows has no SIGPIPE: the standard streams
// need nothing. What it does need is to be told that the game draws for the monitor's scaling
// itself (per monitor, as the manifest says too), or Windows stretches and blurs the window at
// 150 %; SDL then sizes the windows in the monitor's pixels and the picture is fitted to them.
void PrepareProcess() {
  SDL_SetMainReady();  // main() is the program's own entry, not SDL's
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
}

void ReportStartFailure(const std::string& reason) {
  std::fprintf(stderr, "vortan: %s\n", reason.c_str());
  std::fflush(stderr);
  const char* off = std::getenv("VORTAN_NO_ERROR_BOX");  // tests
  if (!(off && std::strcmp(off, "1") == 0))
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vortan cannot start", reason.c_str(), nullptr);
}

}  // namespace vortan::platform
