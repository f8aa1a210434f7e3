#pragma once

// The keys a player may choose on the options screen, for the tests that keep them.
#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include <optional>
#include <set>

#include "platform/engine/PlayerKeys.h"
#include "platform/engine/Settings.h"
#include "platform/sdl/VirtualKeys.h"

namespace vortan::platform::testing_keys {

// Every key the options screen takes: the key at any scancode SDL names, whatever character the
// layout prints on it, that a name is given for and the bomb or the faster action may have.
inline std::set<int> KeysTheOptionsScreenTakes() {
  std::set<int> keys;
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    if (*SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode)) == '\0') continue;
    for (int printed = 0; printed < 128; ++printed) {
      if (printed != 0 && *SDL_GetKeyName(printed) == '\0') continue;
      const int key = VirtualKeyFromScancode(scancode, [printed](int) { return printed; });
      if (key != 0 && !NameOfVirtualKey(key).empty()) keys.insert(key);
    }
  }
  return keys;
}

// The settings with the key as the bomb's one key, or else the faster action's; none when neither
// may have it (a fixed command's).
inline std::optional<Settings> WithKey(int key) {
  Settings settings;
  if (RefusedKeys({key, 0, 0}, settings.keys.faster).empty()) {
    settings.keys.bomb = {key, 0, 0};
    return settings;
  }
  if (RefusedKeys({key, 0, 0}, settings.keys.bomb).empty()) {
    settings.keys.faster = {key, 0, 0};
    return settings;
  }
  return std::nullopt;
}

}  // namespace vortan::platform::testing_keys
