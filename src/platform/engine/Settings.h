#pragma once

#include "platform/engine/PlayerKeys.h"

namespace vortan::platform {

// What the player chose and the game keeps between runs: one plain value that the settings file
// and the page's storage keep, the game window applies and the options screen changes.
struct Settings {
  bool fullScreen = false;
  int musicVolume = 100;    // the menu music, 0 to 100
  int effectsVolume = 100;  // every other sound
  bool muted = false;
  PlayerKeys keys;
  bool operator==(const Settings&) const = default;
};

}  // namespace vortan::platform
