#include "platform/controls/NoticeScreen.h"

#include <algorithm>

#include "platform/engine/Color.h"

namespace vortan::platform {

namespace {

constexpr int kPixelHeight = 16;
constexpr int kPadding = 8;
constexpr int kMargin = 12;
constexpr Pixel kBoxColour = Rgb(24, 24, 40);
constexpr Pixel kTextColour = Rgb(255, 255, 255);

}  // namespace

void NoticeScreen::Show(std::string text) {
  text_ = std::move(text);
  shownAt_ = clock_.Millis();
}

void NoticeScreen::CopyRect(const Pixmap& frame, const TRect& rect) {
  const int left = std::max(rect.Left, 0), right = std::min(rect.Right, frame.width);
  if (left >= right) return;
  for (int y = std::max(rect.Top, 0); y < std::min(rect.Bottom, frame.height); ++y)
    std::copy(frame.Row(y) + left, frame.Row(y) + right, composed_.Row(y) + left);
}

void NoticeScreen::Present(const Pixmap& frame, std::span<const TRect> changed, bool waitVBlank) {
  if (!text_.empty() && clock_.Millis() - shownAt_ >= kShownMillis) text_.clear();
  const TRect shownBefore = box_;
  if (text_.empty()) {
    box_ = {};
    if (shownBefore.Empty()) return screen_.Present(frame, changed, waitVBlank);
    // The frame's own pixels go back where the notice was.
    changed_.assign(changed.begin(), changed.end());
    changed_.push_back(shownBefore);
    screen_.Present(frame, changed_, waitVBlank);
    // A notice is rare: its copy of the frame goes back to the system until the next one.
    composed_ = Pixmap();
    return;
  }
  const TRect ink = font_.TextBounds(0, 0, text_, kPixelHeight);
  const int width = ink.Right - ink.Left + 2 * kPadding;
  const int height = ink.Bottom - ink.Top + 2 * kPadding;
  box_ = {std::max(frame.width - kMargin - width, 0), kMargin,
          std::min(frame.width - kMargin, frame.width), std::min(kMargin + height, frame.height)};
  // The copy is made whole when the notice comes; after that only what the frame changed, and
  // where the notice was, is taken again from it.
  if (shownBefore.Empty() || composed_.width != frame.width || composed_.height != frame.height) {
    composed_ = frame;
  } else {
    CopyRect(frame, shownBefore);
    for (const TRect& rect : changed) CopyRect(frame, rect);
  }
  for (int y = box_.Top; y < box_.Bottom; ++y)
    std::fill(composed_.Row(y) + box_.Left, composed_.Row(y) + box_.Right, kBoxColour);
  font_.DrawText(composed_, box_.Left + kPadding - ink.Left, box_.Top + kPadding - ink.Top, text_,
                 kTextColour, kPixelHeight);
  changed_.assign(changed.begin(), changed.end());
  changed_.push_back(box_);
  if (!shownBefore.Empty()) changed_.push_back(shownBefore);
  screen_.Present(composed_, changed_, waitVBlank);
}

}  // namespace vortan::platform
