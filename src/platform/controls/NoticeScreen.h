#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/DXDraw.h"

namespace vortan::platform {

// A window's screen that lays a short notice ("Sound off") over whatever goes out for a while,
// in the top right corner, clear of the HUD's texts. The frames it is given are never drawn on:
// the notice goes into a copy, so what the game drew stays as it was. The copy follows the
// frames by their changed rectangles, as the screen beneath does.
class NoticeScreen : public Screen {
 public:
  static constexpr std::uint32_t kShownMillis = 1000;

  NoticeScreen(Screen& screen, FontRenderer& font, Clock& clock)
      : screen_(screen), font_(font), clock_(clock) {}

  // Shows `text` from the next frame on, in place of a notice still showing.
  void Show(std::string text);
  // A notice is on the screen, or has ended and the next frame takes it away.
  bool Visible() const { return !text_.empty() || !box_.Empty(); }
  // The pixels of the copy it holds: a whole frame while a notice shows, none once it has gone.
  std::size_t HeldPixels() const { return composed_.pixels.size(); }

  bool Lost() override { return screen_.Lost(); }
  bool Restore() override { return screen_.Restore(); }
  bool Unseen() override { return screen_.Unseen(); }
  void Present(const Pixmap& frame, std::span<const TRect> changed, bool waitVBlank) override;

 private:
  // Takes the frame's pixels in `rect` into the composed copy.
  void CopyRect(const Pixmap& frame, const TRect& rect);

  Screen& screen_;
  FontRenderer& font_;
  Clock& clock_;
  std::string text_;
  std::uint32_t shownAt_ = 0;
  // Where the notice lies on the screen now, empty when nothing of it is shown.
  TRect box_{};
  Pixmap composed_;
  std::vector<TRect> changed_;
};

}  // namespace vortan::platform
