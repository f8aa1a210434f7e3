#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/engine/DXInput.h"

struct SDL_Window;

namespace vortan::platform {

// The keyboard as SDL sees it, read only while the game window has the keyboard focus.
class SdlKeySource : public KeySource {
 public:
  explicit SdlKeySource(SDL_Window* gameWindow = nullptr) : window_(gameWindow) {}
  // The game window is made after the input map; it is named here once it exists.
  void SetWindow(SDL_Window* gameWindow) { window_ = gameWindow; }

  bool HasFocus() override;
  bool ReadKeys(std::array<std::uint8_t, 256>& table) override;

 private:
  SDL_Window* window_;
};

// Marks in the table (top bit) the virtual key of every held scancode; scancodes without a
// virtual key are passed over. keyOf maps a scancode to its virtual key, or 0.
void MarkHeldKeys(std::span<const std::uint8_t> scancodesHeld, std::array<std::uint8_t, 256>& table,
                  int (*keyOf)(int scancode));

}  // namespace vortan::platform
