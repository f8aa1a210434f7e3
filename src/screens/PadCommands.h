#pragma once

#include "game/Form1.h"
#include "platform/engine/DXInput.h"
#include "screens/MenuOverlay.h"

namespace vortan::screens {

// A game controller's button on the game window. Start is Pause and Back is Esc, through the
// window's key handler, in every state; while the menu is shown it takes the D-pad's up and
// down and A. Flying is no command: the stick, the D-pad and A reach the plane through the
// input map. Returns whether the press was taken as a command.
bool PadButtonDown(game::TForm1& form, MenuOverlay& menu, platform::PadButton button);

}  // namespace vortan::screens
