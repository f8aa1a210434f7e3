/*
 * Fills a virtual-key table from SDL's array of held scancodes, which ReadKeys fetches and
 * MarkHeldKeys translates.
 */
#include "platform/sdl/SdlKeySource.h"

#include <SDL.h>

#include "platform/sdl/VirtualKeys.h"

namespace vortan::platform {

bool SdlKeySource::HasFocus() {
  // SDL returns null when no window has the focus, which an unset window_ would match without the
  // first test.
  return window_ != nullptr && SDL_GetKeyboardFocus() == window_;
}

bool SdlKeySource::ReadKeys(std::array<std::uint8_t, 256>& table) {
  int count = 0;
  const Uint8* held = SDL_GetKeyboardState(&count);
  if (!held || count <= 0) return false;
  MarkHeldKeys({held, static_cast<std::size_t>(count)}, table, layout_);
  return true;
}

void MarkHeldKeys(std::span<const std::uint8_t> scancodesHeld, std::array<std::uint8_t, 256>& table,
                  const KeyLayout& layout) {
  for (std::size_t scancode = 0; scancode < scancodesHeld.size(); ++scancode) {
    if (!scancodesHeld[scancode]) continue;
    const int key = VirtualKeyFromScancode(static_cast<int>(scancode), layout);
    // Entries are set but never cleared, so earlier marks stay unless the caller clears the table.
    if (key >= 1 && key <= 255) table[static_cast<std::size_t>(key)] = 0x80;
  }
}

}  // namespace vortan::platform
