/*
 * Maps one controller button to a key press on the form or a call on the menu, keeping no state
 * between presses.
 */
#include "screens/PadCommands.h"

#include "platform/engine/KeyCodes.h"

namespace vortan::screens {

using platform::PadButton;

bool PadButtonDown(game::TForm1& form, MenuOverlay& menu, PadButton button) {
  switch (button) {
    case PadButton::Start:
      form.FormKeyDown(platform::VK_PAUSE);
      // True whatever the form did with the key; the menu cases below return the menu's own answer
      // instead.
      return true;
    case PadButton::Back:
      form.FormKeyDown(platform::VK_ESCAPE);
      return true;
    case PadButton::DpadUp:
      return menu.PadUp();
    case PadButton::DpadDown:
      return menu.PadDown();
    case PadButton::A:
      return menu.PadPress();
    default:
      return false;
  }
}

}  // namespace vortan::screens
