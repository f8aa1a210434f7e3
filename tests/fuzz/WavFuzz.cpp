#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/engine/Error.h"
#include "platform/sdl/SdlMixerDevice.h"

// The mixer is opened once over SDL's dummy output, as the sound device opens it for the game.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  static vortan::platform::SdlMixerDevice device;
  if (!device.Open()) std::abort();
  return 0;
}

// Any bytes given to the wave loader either make a chunk or raise a PlatformError.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    Mix_FreeChunk(vortan::platform::LoadWaveChunk(std::span(data, size)));
  } catch (const vortan::platform::PlatformError&) {
  }
  return 0;
}
