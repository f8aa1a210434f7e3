#pragma once

namespace vortan::platform {

// The Windows virtual-key codes the game and its key table name; letters and digits are their
// ASCII capitals.
inline constexpr int VK_RETURN = 13;
inline constexpr int VK_PAUSE = 19;
inline constexpr int VK_ESCAPE = 27;
inline constexpr int VK_LEFT = 37;
inline constexpr int VK_UP = 38;
inline constexpr int VK_RIGHT = 39;
inline constexpr int VK_DOWN = 40;

}  // namespace vortan::platform
