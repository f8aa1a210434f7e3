/*
 * Turns an address into a full URL where needed, then hands it to SDL.
 */
#include "platform/sdl/OpenUrl.h"

#include <SDL.h>

namespace vortan::platform {

std::string WebUrl(std::string_view address) {
  // An empty address stays empty, and "://" anywhere in it leaves it unchanged.
  if (address.empty() || address.find("://") != std::string_view::npos) return std::string(address);
  return "https://" + std::string(address);
}

void OpenUrl(std::string_view address) {
  SDL_OpenURL(WebUrl(address).c_str());
}

}  // namespace vortan::platform
