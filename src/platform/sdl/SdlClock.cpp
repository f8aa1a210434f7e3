#include "platform/sdl/SdlClock.h"

#include <SDL.h>

namespace vortan::platform {

// SDL_GetTicks64 never wraps; the truncation restores the 32-bit count the frame timer expects.
std::uint32_t SdlClock::Millis() {
  return static_cast<std::uint32_t>(SDL_GetTicks64());
}

}  // namespace vortan::platform
