/*
 * Checks an action's proposed keys against a fixed table, against each other and against the other
 * action's keys, and words the first conflict met in slot order.
 */
#include "platform/engine/PlayerKeys.h"

#include <algorithm>

#include "platform/engine/KeyCodes.h"

namespace vortan::platform {

namespace {

struct Held {
  int key;
  // Points at a string literal, so the view FixedKeyHolder returns stays valid for the whole run.
  std::string_view by;
};

// The game's commands on fixed keys, and the keys of the key table's rows that stay as they are.
constexpr Held kFixed[] = {
    {VK_RETURN, "Enter"},
    {VK_PAUSE, "Pause"},
    {VK_ESCAPE, "Esc"},
    {0x7A, "full screen"},
    {0x12, "Alt+Enter"},
    {'M', "mute"},
    {'K', "Up"},
    {VK_UP, "Up"},
    {0x68, "Up"},
    {'L', "Right"},
    {VK_RIGHT, "Right"},
    {0x66, "Right"},
    {'Z', "the first button"},
    {' ', "the first button"},
    {'X', "the second button"},
    {0x71, "F2"},
};

}  // namespace

std::string_view FixedKeyHolder(int virtualKey) {
  for (const Held& held : kFixed)
    if (held.key == virtualKey) return held.by;
  return {};
}

std::string RefusedKeys(const ActionKeys& keys, const ActionKeys& other) {
  if (std::all_of(keys.begin(), keys.end(), [](int key) { return key == 0; })) return "no key";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const int key = keys[i];
    // Empty slots are skipped, or two of them would count as a repeated key or match an empty slot
    // of the other action.
    if (key == 0) continue;
    if (const std::string_view by = FixedKeyHolder(key); !by.empty())
      return "a key is taken by " + std::string(by);
    // Searches only the slots before this one, so a key never matches itself: {'J', 0, 'J'} is
    // refused at i = 2.
    if (std::find(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(i), key) !=
        keys.begin() + static_cast<std::ptrdiff_t>(i))
      return "a key is named twice";
    if (std::find(other.begin(), other.end(), key) != other.end())
      return "a key is taken by the other action";
  }
  return {};
}

}  // namespace vortan::platform
