#pragma once

#include <functional>

#include "platform/engine/DXInput.h"

union SDL_Event;
struct _SDL_Joystick;
struct _SDL_GameController;

namespace vortan::platform {

class TApplication;

// The first attached joystick, through SDL. A pad that SDL knows as a game controller (from its
// own list of pads or from SDL_GAMECONTROLLERCONFIG) is read by the places of its controls: the
// left stick and the D-pad give the directions, and A drops bombs as the D-pad's down does. Any
// other joystick is read as it is, its first hat giving the four directions.
//
// Joysticks are opened as they are plugged in, in any state of the game, and let go when they
// are pulled out; then the next one still attached takes over. While none is attached every
// reading fails and the joystick adds nothing to the input states.
class SdlJoystickSource : public JoystickSource {
 public:
  SdlJoystickSource();
  ~SdlJoystickSource() override;
  SdlJoystickSource(const SdlJoystickSource&) = delete;
  SdlJoystickSource& operator=(const SdlJoystickSource&) = delete;

  bool Read(JoystickReading& reading) override;

  // The event loop passes every event on; joysticks coming and going are noted here, and the
  // game controller's buttons are passed on. True when the event was one of the joystick's.
  bool HandleEvent(const SDL_Event& event);
  // Joysticks come and go as devices, not as events of a window: hears every event of the loop.
  void ListenTo(TApplication& app);

  // A button of the game controller went down (the commands: Start, Back, and the menu's).
  // Returns true when the press was taken as a command: then the button flies nothing until it
  // is let go, so that the A that starts play does not also drop a bomb.
  std::function<bool(PadButton button)> OnButtonDown;

  bool Attached() const { return joystick_ != nullptr; }
  bool IsGameController() const { return controller_ != nullptr; }

 private:
  void Open(int deviceIndex);
  void OpenFirst();
  void Close();
  void ReadController(JoystickReading& reading);
  void ReadJoystick(JoystickReading& reading);

  bool subsystem_ = false;
  _SDL_Joystick* joystick_ = nullptr;
  _SDL_GameController* controller_ = nullptr;  // also owns joystick_ when set
  std::uint32_t commandButtons_ = 0;           // bit b: button b pressed as a command, still down
};

}  // namespace vortan::platform
