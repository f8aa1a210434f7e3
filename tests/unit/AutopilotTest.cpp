/*
 * Plays whole games through the harness with an autopilot at the controls. One run clears the five
 * missions in turn, with Enter leading from each to the next; the other never bombs, crashes and
 * starts again at mission one.
 */
#include <gtest/gtest.h>

#include "platform/engine/KeyCodes.h"
#include "support/Autopilot.h"

namespace vortan {
namespace {

using game::GameState;

TEST(Autopilot, CompletesAllFiveMissionsAtSixtyTicksASecond) {
  GameHarness h;
  Autopilot pilot(h);
  h.Start();
  for (int mission = 1; mission <= 5; ++mission) {
    ASSERT_EQ(GameState.MissionNumber, mission);
    ASSERT_TRUE(pilot.FlyMission()) << "crashed or stalled in mission " << mission;
    // The message comes up on the tick after the landing, so the texts are read only once that
    // tick has run.
    h.TickAt60(1);
    EXPECT_EQ(h.HudTexts().front(), std::to_string(mission) + "  :Mission completed");
    h.Key(platform::VK_RETURN);
  }
  EXPECT_TRUE(GameState.AllMissionsCompleted);
  h.Key(platform::VK_RETURN);
  h.TickAt60(1);
  EXPECT_EQ(h.HudTexts().front(), "ALL Missions completed");
  EXPECT_EQ(GameState.MissionNumber, 0);
}

TEST(Autopilot, APlayerWhoNeverBombsCrashesAndEnterRestartsAtMissionOne) {
  GameHarness h;
  Autopilot pilot(h, /*bombs=*/false);
  h.Start();
  EXPECT_FALSE(pilot.FlyMission());
  EXPECT_EQ(GameState.MissionNumber, 0);
  EXPECT_EQ(GameState.BombsReleased, 0);
  EXPECT_TRUE(h.Sounding("biplanexpl"));
  h.Key(platform::VK_RETURN);
  EXPECT_EQ(GameState.MissionNumber, 1);
  EXPECT_EQ(h.StandingTargets().size(), 10u);
}

}  // namespace
}  // namespace vortan
