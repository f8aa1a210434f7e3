#pragma once

#include <cstdint>

#include "game/Sprites.h"

namespace vortan::game {

// The biplane: flies leftwards pass by pass, one row lower after each turn, drops bombs, touches
// down on the bottom row and rolls to a stop. StartGame sets it up.
class TPlayerSprite : public TImageSprite {
 public:
  using TImageSprite::TImageSprite;

  std::int32_t FlightClock = 0;    // elapsed time of every step not spent landed
  std::int32_t LastDropClock = 0;  // FlightClock at the last bomb release

  void Advance(std::uint32_t elapsed) override;
  void HandleHit(TSprite& other) override;

 private:
  void TouchDown();
  void Fly();
  void ReleaseBomb();
  void Clamp();
};

}  // namespace vortan::game
