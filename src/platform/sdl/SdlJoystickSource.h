#pragma once

#include "platform/engine/DXInput.h"

union SDL_Event;
struct _SDL_Joystick;

namespace vortan::platform {

class TApplication;

// The first attached joystick, through SDL. While none is attached, or after it was pulled out,
// every reading fails and the joystick adds nothing to the input states; a joystick plugged in
// later is opened at the next reading after its device event.
class SdlJoystickSource : public JoystickSource {
 public:
  SdlJoystickSource();
  ~SdlJoystickSource() override;
  SdlJoystickSource(const SdlJoystickSource&) = delete;
  SdlJoystickSource& operator=(const SdlJoystickSource&) = delete;

  bool Read(JoystickReading& reading) override;

  // The event loop passes every event on; joysticks coming and going are noted here. True
  // when the event was a joystick device event.
  bool HandleEvent(const SDL_Event& event);
  // Joysticks come and go as devices, not as events of a window: hears every event of the loop.
  void ListenTo(TApplication& app);

  bool Attached() const { return joystick_ != nullptr; }

 private:
  void Close();

  bool subsystem_ = false;
  bool lookAgain_ = true;
  _SDL_Joystick* joystick_ = nullptr;
};

}  // namespace vortan::platform
