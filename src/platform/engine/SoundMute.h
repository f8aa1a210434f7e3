#pragma once

#include "platform/engine/SoundList.h"

namespace vortan::platform {

// The two reasons for silence over one sound device: the player's mute, and the game's windows
// having lost the focus. The output is silent while either holds.
class SoundMute {
 public:
  SoundMute(SoundDevice& device, bool playerMuted);

  void SetPlayerMuted(bool muted);
  bool PlayerMuted() const { return player_; }
  void SetFocusLost(bool lost);

 private:
  void Apply();

  SoundDevice& device_;
  bool player_ = false;
  bool focusLost_ = false;
  bool applied_ = false;  // what the device was last told; it starts heard
};

}  // namespace vortan::platform
