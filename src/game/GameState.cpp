#include "game/GameState.h"

namespace vortan::game {

TGameState GameState;

void ResetGameState() {
  GameState.AllMissionsCompleted = false;
  GameState.NextMissionAllowed = true;
  GameState.MissionNumber = 0;
  GameState.ClearingScene = false;
  GameState.LandingSoundPlayed = false;
  GameState.StartAltitude = 45;
  GameState.InGame = false;
  GameState.TurnPending = true;  // so the first plane turns on its first step, a row lower
}

}  // namespace vortan::game
