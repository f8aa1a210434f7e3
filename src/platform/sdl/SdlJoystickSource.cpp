/*
 * Keeps one joystick open through SDL and turns its state into readings. Device events and a check
 * at each reading both lead to Close and OpenFirst, so the device can change from the event loop
 * or from Read. Button presses of a game controller go to OnButtonDown; those it takes are
 * remembered in commandButtons_ and masked out of later readings until the button's release.
 */
#include "platform/sdl/SdlJoystickSource.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/Application.h"

namespace vortan::platform {

namespace {

// The cast relies on PadButton following SDL's numbering from A to the D-pad's right; a button
// outside that range becomes Other.
PadButton PadButtonOf(int button) {
  return button >= SDL_CONTROLLER_BUTTON_A && button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT
             ? static_cast<PadButton>(button)
             : PadButton::Other;
}

}  // namespace

// The game controller subsystem brings the joystick one with it, and reads the pads of
// SDL_GAMECONTROLLERCONFIG as it starts.
SdlJoystickSource::SdlJoystickSource()
    : subsystem_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
  if (subsystem_) OpenFirst();
}

SdlJoystickSource::~SdlJoystickSource() {
  // The device has to be closed while the subsystem still runs.
  Close();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// A device that fails to open leaves joystick_ null, so OpenFirst goes on to the next index.
void SdlJoystickSource::Open(int deviceIndex) {
  if (SDL_IsGameController(deviceIndex)) {
    controller_ = SDL_GameControllerOpen(deviceIndex);
    joystick_ = controller_ ? SDL_GameControllerGetJoystick(controller_) : nullptr;
  } else {
    joystick_ = SDL_JoystickOpen(deviceIndex);
  }
}

void SdlJoystickSource::OpenFirst() {
  for (int i = 0; i < SDL_NumJoysticks() && !joystick_; ++i) Open(i);
}

void SdlJoystickSource::Close() {
  if (controller_)
    SDL_GameControllerClose(controller_);
  else if (joystick_)
    SDL_JoystickClose(joystick_);
  controller_ = nullptr;
  joystick_ = nullptr;
  // The closed device's release events are no longer heeded, so bits left here would mute the same
  // buttons on the next pad.
  commandButtons_ = 0;
}

void SdlJoystickSource::ListenTo(TApplication& app) {
  app.OnEvent = [this](const SDL_Event& event) { HandleEvent(event); };
}

bool SdlJoystickSource::HandleEvent(const SDL_Event& event) {
  if (!subsystem_) return false;
  switch (event.type) {
    case SDL_JOYDEVICEADDED:
      // Opened at once, so that its buttons work where nothing reads the stick (the splash,
      // the menu, a pause).
      if (!joystick_) Open(event.jdevice.which);
      return true;
    case SDL_JOYDEVICEREMOVED:
      // A removal event carries an instance id, whereas an added one carries the device index that
      // Open takes.
      if (joystick_ && event.jdevice.which == SDL_JoystickInstanceID(joystick_)) {
        Close();
        OpenFirst();  // another one may still be attached
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (!controller_ || event.cbutton.which != SDL_JoystickInstanceID(joystick_)) return true;
      // Shifting by 32 or more is undefined, so such a button gets no bit and is never masked.
      const std::uint32_t bit =
          event.cbutton.button < 32 ? std::uint32_t{1} << event.cbutton.button : 0;
      if (event.type == SDL_CONTROLLERBUTTONUP)
        commandButtons_ &= ~bit;
      else if (OnButtonDown && OnButtonDown(PadButtonOf(event.cbutton.button)))
        commandButtons_ |= bit;
      return true;
    }
    default:
      return false;
  }
}

bool SdlJoystickSource::Read(JoystickReading& reading) {
  if (!subsystem_) return false;
  // Catches a pad pulled out before its removal event has been handled.
  if (joystick_ && !SDL_JoystickGetAttached(joystick_)) {
    Close();
    OpenFirst();
  }
  if (!joystick_) return false;
  // The readers only add button bits and skip what the device lacks, so values of an earlier
  // reading must go first.
  reading = {};
  if (controller_)
    ReadController(reading);
  else
    ReadJoystick(reading);
  return true;
}

void SdlJoystickSource::ReadController(JoystickReading& reading) {
  // With A (button 0) taken as a command, bit 0 of commandButtons_ hides it, and it sets neither
  // bit 0 of reading.buttons nor held.down.
  const auto button = [this](SDL_GameControllerButton b) {
    return SDL_GameControllerGetButton(controller_, b) != 0 &&
           !(commandButtons_ & (std::uint32_t{1} << b));
  };
  reading.x = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX);
  reading.y = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY);
  for (int b = 0; b < std::min<int>(SDL_CONTROLLER_BUTTON_MAX, 32); ++b)
    if (button(static_cast<SDL_GameControllerButton>(b))) reading.buttons |= std::uint32_t{1} << b;
  reading.held.up = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
  reading.held.down = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || button(SDL_CONTROLLER_BUTTON_A);
  reading.held.left = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  reading.held.right = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
}

void SdlJoystickSource::ReadJoystick(JoystickReading& reading) {
  const int axes = SDL_JoystickNumAxes(joystick_);
  const auto axis = [&](int i) { return i < axes ? int{SDL_JoystickGetAxis(joystick_, i)} : 0; };
  reading.x = axis(0);
  reading.y = axis(1);
  reading.z = axis(2);
  // A negative count from a failed call runs the loop zero times.
  const int buttons = std::min(SDL_JoystickNumButtons(joystick_), 32);
  for (int b = 0; b < buttons; ++b)
    if (SDL_JoystickGetButton(joystick_, b)) reading.buttons |= std::uint32_t{1} << b;
  // A diagonal sets two bits: SDL_HAT_RIGHTUP gives both up and right.
  if (SDL_JoystickNumHats(joystick_) > 0) {
    const Uint8 hat = SDL_JoystickGetHat(joystick_, 0);
    reading.held = {(hat & SDL_HAT_UP) != 0, (hat & SDL_HAT_DOWN) != 0, (hat & SDL_HAT_LEFT) != 0,
                    (hat & SDL_HAT_RIGHT) != 0};
  }
}

}  // namespace vortan::platform
