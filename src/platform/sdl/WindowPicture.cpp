#include "platform/sdl/WindowPicture.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Error.h"

namespace vortan::platform {

WindowPicture::WindowPicture(TWindow& window, const Pixmap& picture)
    : window_(window), picture_(picture) {
  // A buffer in memory shared with the display server; otherwise SDL would start OpenGL for it,
  // which on a machine without a graphics processor is emulated at a cost.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

void WindowPicture::Paint() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_.Handle());
  if (!surface) throw PlatformError(std::string("Cannot paint the window: ") + SDL_GetError());
  const int width = std::min(surface->w, picture_.width);
  const int height = std::min(surface->h, picture_.height);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_XRGB8888, picture_.pixels.data(),
                    picture_.width * static_cast<int>(sizeof(Pixel)), surface->format->format,
                    surface->pixels, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window_.Handle());
}

}  // namespace vortan::platform
