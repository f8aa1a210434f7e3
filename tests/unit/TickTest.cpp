/*
 * Checks what a single tick does from reading the keys to showing the frame: sprites move, killed
 * ones are removed, and the rest are drawn with the status texts. Each test first sets the held
 * keys, the fake screen or the shared GameState, then calls h.Tick and reads the outcome from the
 * sprites, the surface or the count of frames presented. A tick that may not run, because the
 * window is not shown or the screen is lost, must leave all of that as it was.
 */
#include <gtest/gtest.h>

#include "support/CaseNames.h"
#include "support/GameHarness.h"

namespace vortan {
namespace {

using game::GameState;

TEST(Tick, BeforeTheWindowIsShownNothingHappens) {
  GameHarness h(/*shown=*/false);
  // A held key makes the check on InputStates mean something: it must stay empty because the keys
  // are not even read.
  h.keys.held.insert(40);
  h.Tick();
  h.Tick();
  EXPECT_EQ(h.screen.presented, 0);
  EXPECT_TRUE(h.Form().DXInput1.InputStates.Empty());
  EXPECT_TRUE(h.Form().DXDraw1.LastTexts().empty());
}

TEST(Tick, ALostScreenThatCannotBeRestoredSkipsTheTickAndARestoredOneRedraws) {
  GameHarness h;
  h.Start();
  h.screen.lost = true;
  h.screen.restorable = false;
  const double x = h.Plane()->X;
  h.Tick();
  EXPECT_EQ(h.Plane()->X, x);
  EXPECT_EQ(h.screen.presented, 0);
  // The lost flag is not cleared here: the next tick has to restore the screen itself and then
  // move and draw as usual.
  h.screen.restorable = true;
  h.Tick();
  EXPECT_EQ(h.screen.presented, 1);
  EXPECT_NE(h.Plane()->X, x);
}

TEST(Tick, MovesRemovesDrawsAndShowsOneFramePerTick) {
  GameHarness h;
  h.Start();
  auto* target = h.StandingTargets().front();
  target->Kill();
  h.Tick();
  for (auto* s : h.Engine().Sprites()) EXPECT_NE(s, target);  // removed before drawing
  EXPECT_EQ(h.screen.presented, 1);
  // The sky covers the frame, the panel the bottom: nothing stays black above row 600.
  const auto& frame = h.Form().DXDraw1.Surface();
  EXPECT_NE(frame.At(400, 10), 0u);
  // Rows 600 and 601 are covered by neither picture and keep the black value 0.
  EXPECT_EQ(frame.At(400, 600), 0u);
  EXPECT_EQ(frame.At(400, 601), 0u);
}

// A sprite that counts its drawings, and kills itself when advanced if told to. The count is
// handed out when the engine destroys it.
struct Probe : platform::TSprite {
  Probe(platform::TSpriteEngine& engine, bool killWhenAdvanced, int& rendersOut)
      : TSprite(engine), kill(killWhenAdvanced), out(rendersOut) {
    X = 100;
    Y = 100;
    Width = 10;
    Height = 10;
  }
  // Reports 0 for a sprite destroyed without ever being drawn.
  ~Probe() override { out = renders; }
  void Advance(std::uint32_t) override {
    if (kill) Kill();
  }
  void Render(platform::Pixmap&, const platform::TRect&) override { out = ++renders; }
  bool kill;
  int& out;
  int renders = 0;
};

TEST(Tick, ASpriteKilledDuringTheMoveIsNeverDrawnWhileOneThatLivesIs) {
  GameHarness h;
  // Starting at -1 tells the cases apart: 0 means destroyed undrawn, while -1 would mean neither
  // drawn nor destroyed.
  int livesDrawn = -1, diesDrawn = -1;
  h.Engine().Create<Probe>(false, livesDrawn);
  auto& dies = h.Engine().Create<Probe>(true, diesDrawn);
  h.Tick();
  EXPECT_EQ(livesDrawn, 1);
  EXPECT_EQ(diesDrawn, 0) << "a sprite killed in this tick's move was drawn";
  for (auto* s : h.Engine().Sprites()) EXPECT_NE(s, &dies);
}

TEST(Tick, AKeyHeldBeforeATickActsInThatSameTick) {
  GameHarness h;
  h.Start();
  h.Tick();  // the first plane after a reset turns: to 680, one row down
  auto* plane = h.Plane();
  ASSERT_EQ(plane->X, 680);
  h.Tick();
  EXPECT_EQ(plane->X, 677);
  h.Hold(37);  // Left
  // The slow step is 3 columns and the fast one 12, so 677 becomes 665. Were the keys read after
  // the move, this tick would still take the slow step to 674.
  h.Tick();
  EXPECT_EQ(plane->X, 665) << "Left held before the tick must speed this tick's step";
  h.Release(37);
  h.Tick();
  EXPECT_EQ(plane->X, 662) << "and let go before the tick, this tick's step is slow again";
}

// The want texts are listed in drawing order; allowsEnter is the value NextMissionAllowed must
// have after the tick.
struct HudCase {
  const char* what;
  bool landed, allCompleted, counterVisible;
  int mission, bombs;
  std::vector<std::string> want;
  bool allowsEnter;
};

class HudTest : public ::testing::TestWithParam<HudCase> {};

TEST_P(HudTest, WritesWhatTheStateSays) {
  const HudCase& c = GetParam();
  GameHarness h;
  GameState.Landed = c.landed;
  GameState.AllMissionsCompleted = c.allCompleted;
  GameState.BombCounterVisible = c.counterVisible;
  GameState.MissionNumber = c.mission;
  GameState.BombsReleased = c.bombs;
  // Cleared first, so that a true value afterwards can only have been set by the tick.
  GameState.NextMissionAllowed = false;
  h.Tick();
  EXPECT_EQ(h.HudTexts(), c.want) << c.what;
  EXPECT_EQ(GameState.NextMissionAllowed, c.allowsEnter) << c.what;
  for (const auto& t : h.Form().DXDraw1.LastTexts()) {
    EXPECT_EQ(t.colour, platform::Rgb(255, 255, 255));
    EXPECT_EQ(t.points, 12);
    // The texts have two fixed places, told apart by their first word: the bomb counter at the
    // lower left, the mission message near the middle.
    if (t.text.starts_with("Bombs"))
      EXPECT_EQ((std::pair{t.x, t.y}), (std::pair{10, 460}));
    else
      EXPECT_EQ((std::pair{t.x, t.y}), (std::pair{310, 200}));
  }
}

// The counter follows its visible flag, and the mission message follows Landed. With all missions
// completed the other message replaces the numbered one, and the next mission is not allowed
// although Landed is set.
INSTANTIATE_TEST_SUITE_P(
    States, HudTest,
    ::testing::Values(HudCase{"before the first mission", false, false, false, 0, 0, {}, false},
                      HudCase{"in flight", false, false, true, 2, 7, {"Bombs release: 7"}, false},
                      HudCase{"landed",
                              true,
                              false,
                              true,
                              3,
                              12,
                              {"3  :Mission completed", "Bombs release: 12"},
                              true},
                      HudCase{"all completed",
                              true,
                              true,
                              true,
                              0,
                              31,
                              {"ALL Missions completed", "Bombs release: 31"},
                              false}),
    NamedByWhat);

}  // namespace
}  // namespace vortan
