#pragma once

#include <cstdint>

namespace vortan::game {

// The state of a run, shared by the tick, the sprites, the key handler and the menu.
struct TGameState {
  std::int32_t MissionNumber = 0;
  bool AllMissionsCompleted = false;
  bool NextMissionAllowed = false;
  bool InGame = false;
  bool ClearingScene = false;
  bool Landed = false;
  bool LandingSoundPlayed = false;
  bool TurnPending = false;
  bool BombCounterVisible = false;
  std::int32_t BombsReleased = 0;
  std::int32_t StartAltitude = 0;
};

// The one program-wide instance; every field is 0 or false when the program starts.
extern TGameState GameState;

// Back to the start of a run. Landed, BombCounterVisible and BombsReleased are left as they are.
void ResetGameState();

}  // namespace vortan::game
