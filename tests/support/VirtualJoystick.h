#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

namespace vortan {

// A joystick made by SDL itself, plugged in and pulled out by a test, and pulled out at the
// latest when the test ends. SDL's joystick subsystem must be running (the joystick source
// starts it).
class VirtualJoystick {
 public:
  VirtualJoystick() = default;
  ~VirtualJoystick() {
    if (handle_) PullOut();
  }
  VirtualJoystick(const VirtualJoystick&) = delete;
  VirtualJoystick& operator=(const VirtualJoystick&) = delete;

  ::testing::AssertionResult Plug(int axes, int buttons,
                                  SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER) {
    device_ = SDL_JoystickAttachVirtual(type, axes, buttons, 0);
    if (device_ < 0) return ::testing::AssertionFailure() << SDL_GetError();
    handle_ = SDL_JoystickOpen(device_);
    if (!handle_) return ::testing::AssertionFailure() << SDL_GetError();
    return ::testing::AssertionSuccess();
  }
  void PullOut() {
    SDL_JoystickClose(handle_);
    handle_ = nullptr;
    SDL_JoystickDetachVirtual(device_);
  }
  // The open joystick, for SDL_JoystickSetVirtualAxis and the like; null while pulled out.
  SDL_Joystick* Handle() const { return handle_; }

 private:
  int device_ = -1;
  SDL_Joystick* handle_ = nullptr;
};

}  // namespace vortan
