#pragma once

#include <cstdint>
#include <span>

namespace vortan::data {

// The key-assignment table of the input map: 36 rows (Up, Down, Left, Right, Button1 to
// Button32), each of three virtual-key codes as little-endian 32-bit integers; 0 is no key.
std::span<const std::uint8_t> KeyAssigns();

}  // namespace vortan::data
