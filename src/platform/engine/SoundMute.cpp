/*
 * Keeps both reasons for silence apart and tells the device only when their combined result
 * changes, so regaining the focus never undoes the player's mute.
 */
#include "platform/engine/SoundMute.h"

namespace vortan::platform {

SoundMute::SoundMute(SoundDevice& device, bool playerMuted)
    : device_(device), player_(playerMuted) {
  Apply();
}

void SoundMute::SetPlayerMuted(bool muted) {
  player_ = muted;
  Apply();
}

void SoundMute::SetFocusLost(bool lost) {
  focusLost_ = lost;
  Apply();
}

void SoundMute::Apply() {
  const bool muted = player_ || focusLost_;
  if (muted == applied_) return;
  applied_ = muted;
  device_.SetMuted(muted);
}

}  // namespace vortan::platform
