#include <gtest/gtest.h>

#include "game/GameState.h"

namespace vortan::game {
namespace {

TEST(GameState, AResetSetsTheRunsFlagsAndKeepsTheLandingAndTheBombCount) {
  // Every field away from what a reset gives it.
  GameState.MissionNumber = 4;
  GameState.AllMissionsCompleted = true;
  GameState.NextMissionAllowed = false;
  GameState.InGame = true;
  GameState.ClearingScene = true;
  GameState.Landed = true;
  GameState.LandingSoundPlayed = true;
  GameState.TurnPending = false;
  GameState.BombCounterVisible = true;
  GameState.BombsReleased = 17;
  GameState.StartAltitude = 99;

  ResetGameState();

  EXPECT_EQ(GameState.MissionNumber, 0);
  EXPECT_FALSE(GameState.AllMissionsCompleted);
  EXPECT_TRUE(GameState.NextMissionAllowed);
  EXPECT_FALSE(GameState.InGame);
  EXPECT_FALSE(GameState.ClearingScene);
  EXPECT_FALSE(GameState.LandingSoundPlayed);
  EXPECT_TRUE(GameState.TurnPending);
  EXPECT_EQ(GameState.StartAltitude, 45);
  // Survive: the landed plane clears Landed itself in the next clearing pass, and the HUD keeps
  // showing the last count until a mission starts.
  EXPECT_TRUE(GameState.Landed);
  EXPECT_TRUE(GameState.BombCounterVisible);
  EXPECT_EQ(GameState.BombsReleased, 17);

  GameState.Landed = false;
  GameState.BombCounterVisible = false;
  ResetGameState();
  EXPECT_FALSE(GameState.Landed);
  EXPECT_FALSE(GameState.BombCounterVisible);
}

}  // namespace
}  // namespace vortan::game
