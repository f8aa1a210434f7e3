#pragma once

#include "platform/engine/Control.h"
#include "platform/engine/DXDraw.h"

namespace vortan::platform {

// A window's screen with a control in front of its drawing surface: while the control is shown
// the window shows the control's picture in place of each frame, so play drawn beneath it stays
// unseen, and frames still go out at the display's pace. The control's picture changes only with
// a repaint, which shows the whole of it.
class OverlayScreen : public Screen {
 public:
  OverlayScreen(Screen& screen, const TControl& overlay, const Pixmap& overlayPicture)
      : screen_(screen), overlay_(overlay), picture_(&overlayPicture) {}

  // Another picture for the control (a screen it leads to); shown whole at the next repaint.
  void SetPicture(const Pixmap& overlayPicture) { picture_ = &overlayPicture; }

  bool Lost() override { return screen_.Lost(); }
  bool Restore() override { return screen_.Restore(); }
  bool Unseen() override { return screen_.Unseen(); }
  void Present(const Pixmap& frame, std::span<const TRect> changed, bool waitVBlank) override {
    const bool overlay = overlay_.Visible();
    const TRect all = frame.Bounds();
    // Whichever picture is shown replaces the other one whole; the overlay's picture changes
    // only with a repaint, which is shown whole too.
    if (overlay != overlayShown_ || !waitVBlank)
      changed = std::span(&all, 1);
    else if (overlay)
      changed = {};
    overlayShown_ = overlay;
    screen_.Present(overlay ? *picture_ : frame, changed, waitVBlank);
  }

 private:
  Screen& screen_;
  const TControl& overlay_;
  const Pixmap* picture_;
  bool overlayShown_ = false;
};

}  // namespace vortan::platform
