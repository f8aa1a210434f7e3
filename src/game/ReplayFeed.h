#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "game/ReplayFile.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DXInput.h"

namespace vortan::replay {

// Plays a recorded run into the game: the game reads its held keys and its clock from here, and
// each tick hands the window the presses and the mouse recorded before it, then moves the clock
// on by the tick's milliseconds.
class ReplayFeed : public platform::KeySource, public platform::Clock {
 public:
  struct Commands {
    std::function<void(int vk)> key;  // a press for the window's key handler
    std::function<void(int x, int y)> move;
    std::function<void(int x, int y)> click;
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
  std::uint32_t Millis() override { return now_; }

 private:
  Replay replay_;
  std::array<std::uint8_t, 256> held_{};
  std::size_t next_ = 0;
  int tick_ = 0;
  std::uint32_t now_ = 0;
};

}  // namespace vortan::replay
