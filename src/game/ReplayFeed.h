#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "game/ReplayFile.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DXInput.h"

namespace vortan::replay {

// What a run's stick, hat, jdown or jup event makes of the joystick's reading: the stick pushed
// all the way where it points. False, leaving the reading, for any other event.
bool ApplyToReading(const Event& e, platform::JoystickReading& reading);

// Plays a recorded run into the game: the game reads its held keys, its joystick and its clock
// from here, and each tick hands the window the presses, the pad's buttons and the mouse
// recorded before it, then moves the clock on by the tick's milliseconds.
class ReplayFeed : public platform::KeySource,
                   public platform::JoystickSource,
                   public platform::Clock {
 public:
  struct Commands {
    std::function<void(int vk)> key;  // a press for the window's key handler
    std::function<void(int x, int y)> move;
    std::function<void(int x, int y)> click;
    std::function<void(platform::PadButton button)> padButton;  // for the window's pad commands
  };

  explicit ReplayFeed(Replay replay) : replay_(std::move(replay)) {}

  Commands commands;

  // Gives the next tick's input and moves the clock; false, doing nothing, once the run is over.
  bool NextTick();
  bool Over() const { return tick_ >= replay_.ticks; }
  int Tick() const { return tick_; }
  const Replay& Run() const { return replay_; }

  bool HasFocus() override { return true; }
  bool ReadKeys(std::array<std::uint8_t, 256>& table) override;
  bool Read(platform::JoystickReading& reading) override;
  std::uint32_t Millis() override { return now_; }

 private:
  Replay replay_;
  std::array<std::uint8_t, 256> held_{};
  platform::JoystickReading joystick_;
  std::size_t next_ = 0;
  int tick_ = 0;
  std::uint32_t now_ = 0;
};

}  // namespace vortan::replay
