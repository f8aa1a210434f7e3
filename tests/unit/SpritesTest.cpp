/*
 * Checks what bombs, targets, the ground and the plane do to one another in the game's own scene.
 * Sprites are placed by hand, h.Tick runs the scene one step, and the tests then read positions,
 * pictures, sounds and the shared GameState. A burst bomb or blown-up target is still the same
 * sprite, given a new picture, size and place with Hittable turned off, so a reference to it stays
 * good until it is removed.
 */
#include <gtest/gtest.h>

#include "support/GameHarness.h"

namespace vortan {
namespace {

using game::GameState;
using game::TBoSS;
using game::TPlayerFa;

// The scene alone, shown, with no mission: bombs and targets are placed by hand.
struct SpriteFixture : ::testing::Test {
  GameHarness h;

  TPlayerFa& Bomb(double x, double y) {
    auto& b = h.Engine().Create<TPlayerFa>();
    b.X = x;
    b.Y = y;
    return b;
  }
  TBoSS& Target(int x, int y, const char* picture = "GBOSS") {
    h.Form().BossXY(x, y, picture);
    // The form makes the target itself, so it is picked up here as the last TBoSS in the list.
    return *h.All<TBoSS>().back();
  }
  bool Alive(const platform::TSprite* s) {
    // Only addresses are compared, so this may be asked about a sprite already destroyed, as long
    // as no newer sprite has taken its address.
    for (auto* e : h.Engine().Sprites())
      if (e == s) return true;
    return false;
  }
};

TEST_F(SpriteFixture, ABombCountsItselfAndShowsItsSecondCellAfter200) {
  auto& b = Bomb(300, 200);
  EXPECT_EQ(GameState.BombsReleased, 1);
  EXPECT_EQ(b.Width, 30);
  EXPECT_EQ(b.FrameCount, 2);
  b.Advance(200);
  EXPECT_EQ(b.Cell(), 1);
  // The fall is one row per Advance, whatever time has elapsed; only the cell depends on the 200.
  EXPECT_EQ(b.Y, 201);
}

TEST_F(SpriteFixture, ABombOnTheGroundBurstsAndSinksBehindTheStripUntilItPasses437) {
  auto& b = Bomb(300, 407);  // bottom row 436: touching the strip's top edge is no contact
  h.Tick();
  EXPECT_TRUE(b.Hittable);
  h.Tick();  // now at 408: overlaps row 437
  EXPECT_FALSE(b.Hittable);
  EXPECT_EQ(b.Image, &h.Form().DXImageList1.ItemByName("expl"));
  EXPECT_EQ(b.X, 300 + 30 - 20);
  EXPECT_EQ(b.Y, 408 + 30 - 22 + 1);  // the burst takes its first step in the same pass
  EXPECT_EQ(b.Width, 16);
  EXPECT_EQ(b.FrameCount, 8);
  EXPECT_TRUE(h.Sounding("expl"));
  int ticks = 0;
  while (Alive(&b)) {
    h.Tick();
    ++ticks;
  }
  // The burst stands at 417 and sinks a row a tick, so it reaches 438 after 21 ticks.
  EXPECT_EQ(ticks, 438 - 417);  // killed in the tick its Y passes 437
}

TEST_F(SpriteFixture, ABombOnAStandingTargetBlowsItUpAndSilencesEveryReleaseSound) {
  // Two overlapping copies, so that silencing just one would not pass.
  h.Form().PlaySound("bombsound");
  h.Form().PlaySound("bombsound");
  auto& t = Target(420, 405);
  auto& b = Bomb(430, 380);
  h.Tick();
  EXPECT_FALSE(Alive(&b));
  EXPECT_FALSE(t.Hittable);
  EXPECT_EQ(t.Image, &h.Form().DXImageList1.ItemByName("airexpl"));
  EXPECT_EQ(t.X, 420 + 62 - 50);
  EXPECT_EQ(t.Y, 405 + 32 - 70);
  EXPECT_EQ(t.Width, 62);
  EXPECT_EQ(t.FrameCount, 10);
  EXPECT_FALSE(h.Sounding("bombsound"));
  EXPECT_EQ(h.Starts("expl"), 1);
}

TEST_F(SpriteFixture, ABombOnADoubledStoreyBlowsUpBoth) {
  auto& lower = Target(560, 341);
  auto& upper = Target(560, 341);
  Bomb(570, 320);
  h.Tick();
  EXPECT_FALSE(lower.Hittable);
  EXPECT_FALSE(upper.Hittable);
  // The bomb's check goes on after its first hit, so each target blows up with its own start of
  // the sound.
  EXPECT_EQ(h.Starts("expl"), 2);
}

TEST_F(SpriteFixture, AnExplosionIsNeverHitAgain) {
  auto& t = Target(420, 405);
  Bomb(430, 380);
  h.Tick();
  ASSERT_FALSE(t.Hittable);
  auto& second = Bomb(430, 380);
  h.Tick();
  EXPECT_TRUE(Alive(&second));
  EXPECT_TRUE(second.Hittable);
  EXPECT_EQ(h.Starts("expl"), 1);
}

TEST_F(SpriteFixture, TheGroundChecksFirstSoABombOnBothBurstsAndTheTargetStands) {
  auto& b = Bomb(430, 409);  // bottom row 438: on the strip and on the target
  auto& t = Target(420, 405);
  h.Tick();
  EXPECT_FALSE(b.Hittable);
  EXPECT_TRUE(Alive(&b));
  EXPECT_TRUE(t.Hittable);
}

TEST_F(SpriteFixture, ThePlaneRammingATargetCrashesAndEndsTheRun) {
  h.Start();
  auto* plane = h.Plane();
  auto standing = h.StandingTargets();
  auto* t = standing.front();  // the lowest storey of column 420
  plane->X = t->X + 20;
  plane->Y = t->Y - 26;
  // A turn still pending would move the plane away from the place just given to it.
  GameState.TurnPending = false;
  h.Tick();
  EXPECT_EQ(h.Plane(), nullptr);
  EXPECT_EQ(GameState.MissionNumber, 0);
  EXPECT_TRUE(GameState.NextMissionAllowed);
  EXPECT_FALSE(h.Sounding("biplansound"));
  EXPECT_TRUE(h.Sounding("biplanexpl"));
  // The list taken before the tick may now hold removed sprites, so only its size is used.
  EXPECT_LT(h.StandingTargets().size(), standing.size());
}

}  // namespace
}  // namespace vortan
