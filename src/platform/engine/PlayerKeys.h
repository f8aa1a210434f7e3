#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vortan::platform {

// Each action the player may give keys of their own holds up to three, as a row of the key
// table does; 0 is no key.
inline constexpr int kKeysPerAction = 3;
using ActionKeys = std::array<int, kKeysPerAction>;

// The keys the player chose for the two actions that can be changed, as virtual-key codes. The
// defaults are in the order the key table always had them: J, the Down arrow and the numeric
// pad's 2; H, the Left arrow and the numeric pad's 4. The codes are written out: this header
// reaches files that include the Windows headers, whose VK_ names are macros.
struct PlayerKeys {
  ActionKeys bomb{'J', 0x28, 0x62};
  ActionKeys faster{'H', 0x25, 0x64};
  bool operator==(const PlayerKeys&) const = default;
};

// What holds the key whatever the player chooses (a fixed command, or an action that cannot be
// changed), in a word for a warning; empty when the key is free for the player's actions.
std::string_view FixedKeyHolder(int virtualKey);

// Why the keys cannot be an action's, in a few words, or empty when they can: a key is fixed
// (FixedKeyHolder), named twice, or already the other action's (`other`). There must be one key.
std::string RefusedKeys(const ActionKeys& keys, const ActionKeys& other);

}  // namespace vortan::platform
