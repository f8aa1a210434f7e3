/*
 * Packs key assignments into the byte table of the input map. Encode starts from zeros, lets Put
 * write the fixed rows and then the player's Down and Left rows, so a row that neither step writes
 * holds no key. The default table is built at compile time and handed out as a view; the other two
 * functions return a table by value.
 */
#include "data/KeyTable.h"

#include <algorithm>
#include <array>

#include "platform/engine/DXInput.h"
#include "platform/engine/KeyCodes.h"

namespace vortan::data {

namespace {

using platform::InputState;

constexpr int kSlots = platform::kKeysPerAction;
static_assert(kKeyTableBytes == platform::kInputStateCount * kSlots * 4);

struct Row {
  InputState state;
  platform::ActionKeys keys;
};

// Letters and digits are their ASCII capitals; the rest are Windows virtual-key codes.
using platform::VK_RETURN, platform::VK_RIGHT, platform::VK_UP;
constexpr std::int32_t kSpace = 32, kF2 = 113;
constexpr std::int32_t kPad6 = 102, kPad8 = 104;

// The rows the player cannot change; the Down and Left rows are the player's.
constexpr Row kFixedRows[] = {
    {InputState::Up, {'K', VK_UP, kPad8}},   {InputState::Right, {'L', VK_RIGHT, kPad6}},
    {InputState::Button1, {'Z', kSpace, 0}}, {InputState::Button2, {'X', VK_RETURN, 0}},
    {InputState::Button9, {kF2, 0, 0}},
};

constexpr void Put(KeyTable& bytes, const Row& row) {
  for (int slot = 0; slot < kSlots; ++slot) {
    // Three slots to a row and four bytes to a slot: slot 1 of row 3 starts at byte (3 * 3 + 1) *
    // 4 = 40.
    const auto at = (static_cast<std::size_t>(row.state) * kSlots + slot) * 4;
    const auto code = static_cast<std::uint32_t>(row.keys[static_cast<std::size_t>(slot)]);
    for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<std::uint8_t>(code >> (8 * b));
  }
}

constexpr KeyTable Encode(const platform::PlayerKeys& keys) {
  KeyTable bytes{};
  for (const Row& row : kFixedRows) Put(bytes, row);
  Put(bytes, {InputState::Down, keys.bomb});
  Put(bytes, {InputState::Left, keys.faster});
  return bytes;
}

constexpr auto kDefaultTable = Encode(platform::PlayerKeys{});

}  // namespace

KeyTable KeyAssigns(const platform::PlayerKeys& keys) {
  return Encode(keys);
}

std::span<const std::uint8_t> KeyAssigns() {
  return kDefaultTable;
}

KeyTable KeyAssigns(std::span<const std::uint8_t> table, const KeyTable& otherwise) {
  // The exact size also keeps the copy below within the array.
  if (table.size() != kKeyTableBytes) return otherwise;
  KeyTable copy;
  std::copy(table.begin(), table.end(), copy.begin());
  return copy;
}

}  // namespace vortan::data
