#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/KeyCodes.h"

namespace vortan::platform {

// What a keyboard layout prints on the key at a scancode, as an SDL key code: for a character
// key its character, letters in lower case; 0 when the layout says nothing.
using KeyLayout = std::function<int(int scancode)>;
// The layout the player has chosen, as the window system reports it.
int PlayersKeyLayout(int scancode);

// The Windows virtual-key code (1 to 255) of the key at an SDL scancode, or 0 when it has none.
// The letter and punctuation keys follow the layout, so that H is the key that shows an H on a
// Dvorak keyboard too; every other key (arrows, numeric pad, digit row, Enter) goes by its place.
// The numeric-pad digits give their numeric-pad codes whatever the NumLock state; both Enter
// keys give 13.
int VirtualKeyFromScancode(int scancode, const KeyLayout& layout = PlayersKeyLayout);

// The virtual-key code of a key named as SDL names it (SDL_GetKeyName: "B", "Space", "Left",
// "Keypad 2"; a letter in either case), or 0 for a name SDL does not know or a key without a code.
// A character key is the key that prints it in the player's layout.
int VirtualKeyFromName(std::string_view name);
// The key's name as SDL spells it on a US keyboard, which VirtualKeyFromName reads back; empty
// for a code no key gives.
std::string NameOfVirtualKey(int virtualKey);

}  // namespace vortan::platform
