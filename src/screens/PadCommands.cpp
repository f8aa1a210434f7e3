#include "screens/PadCommands.h"

#include "platform/VirtualKeys.h"

namespace vortan::screens {

using platform::PadButton;

void PadButtonDown(game::TForm1& form, MenuOverlay& menu, PadButton button) {
  switch (button) {
    case PadButton::Start:
      form.FormKeyDown(platform::VK_PAUSE);
      break;
    case PadButton::Back:
      form.FormKeyDown(platform::VK_ESCAPE);
      break;
    case PadButton::DpadUp:
      menu.PadUp();
      break;
    case PadButton::DpadDown:
      menu.PadDown();
      break;
    case PadButton::A:
      menu.PadPress();
      break;
    default:
      break;
  }
}

}  // namespace vortan::screens
