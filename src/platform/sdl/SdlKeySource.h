#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "platform/engine/DXInput.h"
#include "platform/sdl/VirtualKeys.h"

struct SDL_Window;

namespace vortan::platform {

// The keyboard as SDL sees it, read only while the game window has the keyboard focus. The
// letters are found through the layout (the player's own unless told otherwise).
class SdlKeySource : public KeySource {
 public:
  explicit SdlKeySource(SDL_Window* gameWindow = nullptr, KeyLayout layout = PlayersKeyLayout)
      : window_(gameWindow), layout_(std::move(layout)) {}
  // The game window is made after the input map; it is named here once it exists.
  void SetWindow(SDL_Window* gameWindow) { window_ = gameWindow; }

  bool HasFocus() override;
  bool ReadKeys(std::array<std::uint8_t, 256>& table) override;

 private:
  SDL_Window* window_;
  KeyLayout layout_;
};

// Marks in the table (top bit) the virtual key of every held scancode, its letters read through
// the layout; scancodes without a virtual key are passed over.
void MarkHeldKeys(std::span<const std::uint8_t> scancodesHeld, std::array<std::uint8_t, 256>& table,
                  const KeyLayout& layout);

}  // namespace vortan::platform
