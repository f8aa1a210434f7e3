#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/engine/PlayerKeys.h"

namespace vortan::data {

// The key-assignment table of the input map: 36 rows (Up, Down, Left, Right, Button1 to
// Button32), each of three virtual-key codes as little-endian 32-bit integers; 0 is no key.
inline constexpr std::size_t kKeyTableBytes = 36 * platform::kKeysPerAction * 4;
using KeyTable = std::array<std::uint8_t, kKeyTableBytes>;

// The table with the player's keys: the bomb keys in the Down row, the faster keys in the Left
// row, every other row as the game has it. A plain value, so that a replay can carry its own.
KeyTable KeyAssigns(const platform::PlayerKeys& keys);

// The table with the default keys.
std::span<const std::uint8_t> KeyAssigns();

// A table as a replay carries it; one of any other size (a replay that carries none) gives
// `otherwise`.
KeyTable KeyAssigns(std::span<const std::uint8_t> table, const KeyTable& otherwise);

}  // namespace vortan::data
