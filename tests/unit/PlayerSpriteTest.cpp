/*
 * Flies the player's plane and checks its cruising, edge turns, landing roll, bomb releases and
 * crashes. A fixture starts a mission through the harness and takes its targets away; the tests
 * then place the plane, set the global GameState and read both back after some steps. Step
 * advances the plane alone, which suits exact positions, while the contact tests run whole ticks
 * of the harness, because a crash takes a building with it.
 */
#include <gtest/gtest.h>

#include "platform/engine/KeyCodes.h"
#include "support/CaseNames.h"
#include "support/GameHarness.h"

namespace vortan {
namespace {

using game::GameState;

// A mission started from the menu with its targets taken away, so that the plane flies alone.
struct PlaneFixture : ::testing::Test {
  GameHarness h;
  game::TPlayerSprite* plane = nullptr;

  void SetUp() override {
    h.Start();
    // The kills are carried out by RemoveKilled before the first step, so the contact checks do
    // not meet the mission's own targets.
    for (auto* t : h.All<game::TBoSS>()) t->Kill();
    h.Engine().RemoveKilled();
    plane = h.Plane();
    ASSERT_NE(plane, nullptr);
  }
  // Reads the input before advancing, so that a key held just before the call acts in this very
  // step. Other sprites are not advanced: a released bomb stays where it appeared.
  void Step(std::uint32_t elapsed = 17) {
    h.Form().DXInput1.UpdateStates();
    plane->Advance(elapsed);
  }
  int Bombs() { return static_cast<int>(h.All<game::TPlayerFa>().size()); }
};

TEST_F(PlaneFixture, IsCreatedAsTheMissionStartsIt) {
  EXPECT_EQ(plane->X, 670);
  EXPECT_EQ(plane->Y, 45);
  EXPECT_EQ(plane->Width, 108);
  EXPECT_EQ(plane->Height, 52);
  EXPECT_EQ(plane->FrameCount, 2);
  EXPECT_TRUE(plane->FrameLooped);
  EXPECT_TRUE(plane->PixelExact);
  EXPECT_DOUBLE_EQ(plane->FrameSpeed, 0.03);
  EXPECT_TRUE(h.Sounding("biplansound"));
}

// A start, a number of steps of 17 each, and the state expected after the last one.
struct FlightCase {
  const char* what;
  double x, y;
  bool turnPending;
  bool left;
  int steps;
  double wantX, wantY;
  bool wantPending;
  bool wantLanded;
};

class FlightTest : public PlaneFixture, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(FlightTest, Steps) {
  const FlightCase c = GetParam();
  plane->X = c.x;
  plane->Y = c.y;
  GameState.TurnPending = c.turnPending;
  if (c.left) h.Hold(platform::VK_LEFT);
  for (int i = 0; i < c.steps; ++i) Step();
  EXPECT_DOUBLE_EQ(plane->X, c.wantX) << c.what;
  EXPECT_DOUBLE_EQ(plane->Y, c.wantY) << c.what;
  EXPECT_EQ(GameState.TurnPending, c.wantPending) << c.what;
  EXPECT_EQ(GameState.Landed, c.wantLanded) << c.what;
}

// A turn puts the plane at 680, 20 rows lower, with the turn pending; the next step ends it and
// flies on to 677. With Left from 14, 14 - 12 = 2 is a valid end and only the following step
// turns, while 8 - 12 = -4 is clamped to 1. Rows run from 45 by 20, so 17 turns lead to the
// touchdown row 385, where the plain roll from 116 stops at 113 and the step after that sets
// Landed.
INSTANTIATE_TEST_SUITE_P(
    Table, FlightTest,
    ::testing::Values(
        FlightCase{"cruising: 3 pixels a tick", 400, 105, false, false, 2, 394, 105, false, false},
        FlightCase{"Left held: 12 pixels a tick", 400, 105, false, true, 2, 376, 105, false, false},
        FlightCase{"first plane after a reset turns at once", 670, 45, true, false, 1, 680, 65,
                   true, false},
        FlightCase{"at the right edge the turn ends and flight goes on", 680, 65, true, false, 1,
                   677, 65, false, false},
        FlightCase{"at the left edge it turns without moving left", 5, 105, false, true, 1, 680,
                   125, true, false},
        FlightCase{"from 14 with Left it ends at 2", 14, 105, false, true, 1, 2, 105, false, false},
        FlightCase{"from 14 with Left, the next step turns", 14, 105, false, true, 2, 680, 125,
                   true, false},
        FlightCase{"from 8 with Left it is clamped to 1", 8, 105, false, true, 1, 1, 105, false,
                   false},
        FlightCase{"on the touchdown row it rolls instead of turning", 680, 385, true, false, 1,
                   677, 385, false, false},
        FlightCase{"the roll from 116 ends at 113", 116, 385, false, false, 1, 113, 385, false,
                   false},
        FlightCase{"the roll from 116 with Left ends at 104", 116, 385, false, true, 1, 104, 385,
                   false, false},
        FlightCase{"the step after reaching 113 lands", 116, 385, false, false, 2, 113, 385, false,
                   true},
        FlightCase{"a landed plane stays", 116, 385, false, false, 5, 113, 385, false, true}),
    NamedByWhat);

TEST_F(PlaneFixture, OnTheTouchdownRowShowsTheLandingPictureAndPlaysTheTouchdownOnce) {
  plane->X = 300;
  plane->Y = 385;
  // Starts away from 0, so that the reset checked below can be seen.
  plane->FramePos = 1.5;
  GameState.TurnPending = false;
  Step();
  EXPECT_EQ(plane->Image, &h.Form().DXImageList1.ItemByName("biplandown"));
  EXPECT_EQ(plane->Width, 108);  // the 110 x 54 picture is drawn centred on the old frame
  // One step has rolled the plane to 297. The picture is 2 larger each way, so it is drawn 1
  // further left and up: 297 - 1 = 296, 385 - 1 = 384.
  EXPECT_EQ(plane->DrawPosition(), (std::pair<int, int>{296, 384}));
  EXPECT_FALSE(plane->FrameLooped);
  EXPECT_EQ(plane->FramePos, 0);
  EXPECT_FALSE(h.Sounding("biplansound"));
  EXPECT_TRUE(h.Sounding("biplanedown"));
  Step();
  EXPECT_EQ(h.Starts("biplanedown"), 1);
}

TEST_F(PlaneFixture, WhileLandedNothingMovesAnimatesOrCounts) {
  plane->X = 113;
  plane->Y = 385;
  GameState.Landed = true;
  plane->FramePos = 0.5;
  const auto clock = plane->FlightClock;
  Step(500);
  EXPECT_EQ(plane->X, 113);
  EXPECT_EQ(plane->FramePos, 0.5);
  EXPECT_EQ(plane->FlightClock, clock);
}

TEST_F(PlaneFixture, HoldingDownReleasesBombsAtLeast750ApartBelowThePlane) {
  plane->X = 680;
  plane->Y = 105;
  GameState.TurnPending = false;
  h.Hold(platform::VK_DOWN);
  std::vector<int> releaseSteps;
  // A hundred steps of 3 pixels take the plane from 680 to 380, so no turn disturbs the count.
  for (int step = 0; step < 100; ++step) {
    const int before = Bombs();
    Step(17);
    if (Bombs() > before) releaseSteps.push_back(step);
  }
  // The first step that begins with the clock at 750 or more is the 46th (765 = 45 x 17).
  EXPECT_EQ(releaseSteps, (std::vector<int>{45, 90}));
  auto* bomb = h.All<game::TPlayerFa>().front();
  // Steps 0 to 45 have moved the plane 46 times when the first bomb appears: 680 - 138 = 542, and
  // 542 + 108 - 100 = 550. The move therefore comes before the release within a step.
  EXPECT_EQ(bomb->X, 680 - 3 * 46 + 108 - 100);
  EXPECT_EQ(bomb->Y, 105 + 52 + 1);
  EXPECT_EQ(GameState.BombsReleased, 2);
  EXPECT_EQ(h.Starts("bombsound"), 2);
}

struct DropRowCase {
  double y;
  bool released;
};

class DropRowTest : public PlaneFixture, public ::testing::WithParamInterface<DropRowCase> {};

TEST_P(DropRowTest, NoBombFromRow380Down) {
  plane->X = 600;
  plane->Y = GetParam().y;
  GameState.TurnPending = false;
  // The clock already stands at the 750 a release needs, so one step decides and only the row can
  // hold the bomb back.
  plane->FlightClock = 750;
  h.Hold(platform::VK_DOWN);
  Step();
  EXPECT_EQ(Bombs() == 1, GetParam().released) << GetParam().y;
}

INSTANTIATE_TEST_SUITE_P(Rows, DropRowTest,
                         ::testing::Values(DropRowCase{365, true}, DropRowCase{379.5, true},
                                           DropRowCase{380, false}, DropRowCase{385, false}),
                         [](const auto& row) {
                           // Test names take only letters, digits and underscores, so 379.5
                           // becomes Row379AndAHalf.
                           const int whole = static_cast<int>(row.param.y);
                           return "Row" + std::to_string(whole) +
                                  (row.param.y > whole ? "AndAHalf" : "");
                         });

// Whether the drawn pixels of the plane and of a storey would meet, found by drawing each alone
// on an empty surface of a colour neither picture has, and looking where both drew.
struct Drawn {
  static constexpr platform::Pixel kEmpty = platform::Rgb(1, 254, 3);
  platform::Pixmap plane{platform::kSurfaceWidth, platform::kSurfaceHeight, kEmpty};
  platform::Pixmap storey{platform::kSurfaceWidth, platform::kSurfaceHeight, kEmpty};
  int Common() const {
    int n = 0;
    for (std::size_t i = 0; i < plane.pixels.size(); ++i)
      n += plane.pixels[i] != kEmpty && storey.pixels[i] != kEmpty;
    return n;
  }
};

TEST_F(PlaneFixture, ARectangleOverlapWithoutTouchingPixelsFliesOnAndOnePixelMoreCrashes) {
  h.Form().BossXY(300, 200, "GBOSS");
  auto* storey = h.StandingTargets().front();
  const auto& biplan = h.Form().DXImageList1.ItemByName("biplan");
  // The plane comes down on the storey's top-left corner from above, one row at a time, until
  // its drawn pixels first meet the storey's.
  const int x = 300 - 40;
  int touchY = -1;
  // Starts at 149, where the plane's lowest row, 149 + 51 = 200, is the storey's top row, and
  // stops at the first row with a shared pixel.
  for (int y = 200 - 52 + 1; y < 200 + 32 && touchY < 0; ++y) {
    Drawn d;
    biplan.DrawCell(d.plane, x, y, 0);
    storey->Render(d.storey, d.storey.Bounds());
    if (d.Common() > 0) touchY = y;
  }
  // With touchY above 149, the rectangles still overlap at touchY - 1; otherwise the case that
  // flies on would prove nothing about pixels.
  ASSERT_GT(touchY, 200 - 52 + 1) << "the plane's lowest row is solid where it crosses: no gap";

  struct Case {
    int y;
    bool crashes;
  };
  for (const Case c : {Case{touchY - 1, false}, Case{touchY, true}}) {
    SCOPED_TRACE(c.y);
    // Each case needs a game of its own, since a crash removes both the plane and the storey.
    GameHarness g;
    g.Start();
    for (auto* t : g.All<game::TBoSS>()) t->Kill();
    g.Engine().RemoveKilled();
    g.Form().BossXY(300, 200, "GBOSS");
    auto* p = g.Plane();
    // The step checks before it moves: put the plane where the check will find it, on cell 0.
    p->X = x;
    p->Y = c.y;
    p->FramePos = 0;
    GameState.TurnPending = false;
    ASSERT_TRUE(p->SpriteRect().Overlaps(g.StandingTargets().front()->SpriteRect()));
    g.Tick(17);
    EXPECT_EQ(g.Plane() == nullptr, c.crashes);
    EXPECT_EQ(g.StandingTargets().empty(), c.crashes);
  }
}

// Rolling on the ground row the plane shows the one-cell landing picture. A long tick moves the
// animation past that cell before the contact check; the check must still see the drawn cell,
// or the plane rolls through a building.
class RollIntoAStoreyTest : public PlaneFixture, public ::testing::WithParamInterface<int> {};

TEST_P(RollIntoAStoreyTest, CrashesWhateverTheTick) {
  const auto ms = static_cast<std::uint32_t>(GetParam());
  h.Form().BossXY(200, 405, "GBOSS");
  plane->X = 400;
  plane->Y = 385;
  GameState.TurnPending = false;
  // At 3 pixels a step the roll from 400 to 113 takes 96 steps, so 100 are enough to meet the
  // storey at 200.
  for (int i = 0; i < 100 && h.Plane(); ++i) {
    h.Tick(ms);
    // Looked up anew after each tick, because the tick may have removed the plane and the
    // fixture's own pointer would not tell.
    if (auto* p = h.Plane()) {
      EXPECT_EQ(p->Cell(), 0) << "the landing picture has one cell";
    }
  }
  EXPECT_EQ(h.Plane(), nullptr) << "rolled through the storey at " << ms << " ms a tick";
  EXPECT_TRUE(h.StandingTargets().empty());
}

INSTANTIATE_TEST_SUITE_P(Ticks, RollIntoAStoreyTest, ::testing::Values(17, 34, 50),
                         [](const auto& row) { return "Tick" + std::to_string(row.param) + "ms"; });

}  // namespace
}  // namespace vortan
