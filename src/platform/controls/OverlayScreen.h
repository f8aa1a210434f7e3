#pragma once

#include "platform/engine/Control.h"
#include "platform/engine/DXDraw.h"

namespace vortan::platform {

// A window's screen with a control in front of its drawing surface: while the control is shown
// the window shows the control's picture in place of each frame, so play drawn beneath it stays
// unseen, and frames still go out at the display's pace.
class OverlayScreen : public Screen {
 public:
  OverlayScreen(Screen& screen, const TControl& overlay, const Pixmap& overlayPicture)
      : screen_(screen), overlay_(overlay), picture_(overlayPicture) {}

  bool Lost() override { return screen_.Lost(); }
  bool Restore() override { return screen_.Restore(); }
  void Present(const Pixmap& frame, bool waitVBlank) override {
    screen_.Present(overlay_.Visible() ? picture_ : frame, waitVBlank);
  }

 private:
  Screen& screen_;
  const TControl& overlay_;
  const Pixmap& picture_;
};

}  // namespace vortan::platform
