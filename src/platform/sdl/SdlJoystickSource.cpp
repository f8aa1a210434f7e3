#include "platform/sdl/SdlJoystickSource.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/Application.h"

namespace vortan::platform {

SdlJoystickSource::SdlJoystickSource() : subsystem_(SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) {}

SdlJoystickSource::~SdlJoystickSource() {
  Close();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void SdlJoystickSource::Close() {
  if (joystick_) SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
}

void SdlJoystickSource::ListenTo(TApplication& app) {
  app.OnEvent = [this](const SDL_Event& event) { HandleEvent(event); };
}

bool SdlJoystickSource::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_JOYDEVICEADDED:
      if (!joystick_) lookAgain_ = true;
      return true;
    case SDL_JOYDEVICEREMOVED:
      if (joystick_ && event.jdevice.which == SDL_JoystickInstanceID(joystick_)) {
        Close();
        lookAgain_ = true;  // another one may still be attached
      }
      return true;
    default:
      return false;
  }
}

bool SdlJoystickSource::Read(JoystickReading& reading) {
  if (!subsystem_) return false;
  if (joystick_ && !SDL_JoystickGetAttached(joystick_)) {
    Close();
    lookAgain_ = true;
  }
  if (!joystick_) {
    if (!lookAgain_) return false;
    lookAgain_ = false;
    if (SDL_NumJoysticks() <= 0 || !(joystick_ = SDL_JoystickOpen(0))) return false;
  }

  const int axes = SDL_JoystickNumAxes(joystick_);
  const auto axis = [&](int i) { return i < axes ? int{SDL_JoystickGetAxis(joystick_, i)} : 0; };
  reading.x = axis(0);
  reading.y = axis(1);
  reading.z = axis(2);
  reading.buttons = 0;
  const int buttons = std::min(SDL_JoystickNumButtons(joystick_), 32);
  for (int b = 0; b < buttons; ++b)
    if (SDL_JoystickGetButton(joystick_, b)) reading.buttons |= std::uint32_t{1} << b;
  return true;
}

}  // namespace vortan::platform
