#include "data/KeyTable.h"

#include <array>

#include "platform/engine/DXInput.h"
#include "platform/engine/KeyCodes.h"

namespace vortan::data {

namespace {

using platform::InputState;

constexpr int kSlots = 3;
constexpr std::size_t kTableBytes = platform::kInputStateCount * kSlots * 4;

struct Row {
  InputState state;
  std::array<std::int32_t, kSlots> keys;
};

// Letters and digits are their ASCII capitals; the rest are Windows virtual-key codes.
using platform::VK_DOWN, platform::VK_LEFT, platform::VK_RETURN, platform::VK_RIGHT,
    platform::VK_UP;
constexpr std::int32_t kSpace = 32, kF2 = 113;
constexpr std::int32_t kPad2 = 98, kPad4 = 100, kPad6 = 102, kPad8 = 104;

constexpr Row kRows[] = {
    {InputState::Up, {'K', VK_UP, kPad8}},     {InputState::Down, {'J', VK_DOWN, kPad2}},
    {InputState::Left, {'H', VK_LEFT, kPad4}}, {InputState::Right, {'L', VK_RIGHT, kPad6}},
    {InputState::Button1, {'Z', kSpace, 0}},   {InputState::Button2, {'X', VK_RETURN, 0}},
    {InputState::Button9, {kF2, 0, 0}},
};

constexpr std::array<std::uint8_t, kTableBytes> Encode() {
  std::array<std::uint8_t, kTableBytes> bytes{};
  for (const Row& row : kRows) {
    for (int slot = 0; slot < kSlots; ++slot) {
      const auto at = (static_cast<std::size_t>(row.state) * kSlots + slot) * 4;
      const auto code = static_cast<std::uint32_t>(row.keys[static_cast<std::size_t>(slot)]);
      for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<std::uint8_t>(code >> (8 * b));
    }
  }
  return bytes;
}

constexpr auto kTable = Encode();

}  // namespace

std::span<const std::uint8_t> KeyAssigns() {
  return kTable;
}

}  // namespace vortan::data
