/*
 * Plays the game's run of five missions through a test harness and checks what Enter, Esc, Pause
 * and Start do on the way. A test presses keys and runs ticks, then reads the global GameState,
 * the objects in the engine, the sound log and the form. Land and Crash cut a flight short by
 * moving the plane to where it ends, and CommandFixture uses them to reach a named state before
 * the keys under test are pressed. Tables feed the parameterized tests, and a planned layout is
 * held against the targets actually placed.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/KeyCodes.h"
#include "support/GameHarness.h"

namespace vortan {
namespace {

using game::GameState;
using platform::VK_ESCAPE;
using platform::VK_PAUSE;
using platform::VK_RETURN;

// Land and Crash both move the plane in flight, so a run must have been started. A failing ASSERT
// in them leaves only the helper; the calling test goes on with its next line.
struct MissionFixture : ::testing::Test {
  GameHarness h;

  // Takes the targets away and sets the plane rolling just before its stop.
  void Land() {
    // The targets leave the engine before the plane is moved, so none is standing when it takes
    // its two steps.
    for (auto* t : h.StandingTargets()) t->Kill();
    h.Engine().RemoveKilled();
    auto* plane = h.Plane();
    ASSERT_NE(plane, nullptr);
    plane->X = 116;
    plane->Y = 385;
    // A turn still pending would be carried out in the next step and take the plane away from the
    // spot it was just given.
    GameState.TurnPending = false;
    h.Tick();
    h.Tick();
    ASSERT_TRUE(GameState.Landed);
  }
  // Puts the plane onto the first standing target, so that one tick is enough. In mission 1 that
  // target is at 420, 405 and the plane goes to 440, 379. At least one target must stand, since
  // front() of an empty list is undefined.
  void Crash() {
    auto* plane = h.Plane();
    auto* t = h.StandingTargets().front();
    plane->X = t->X + 20;
    plane->Y = t->Y - 26;
    h.Tick();
    ASSERT_EQ(h.Plane(), nullptr);
  }
  int Targets() { return static_cast<int>(h.StandingTargets().size()); }
};

// Walks the whole run: count the targets, land, press Enter, five times over. The counts are the
// sums over the columns of kPlan, for mission 1 this is 2 + 1 + 1 + 2 + 1 + 1 + 2 = 10. The fifth
// Enter starts no sixth mission but ends the run with MissionNumber at 0.
TEST_F(MissionFixture, FiveMissionsWithTheirTargetsThenAllCompleted) {
  h.Start();
  const int expected[] = {10, 15, 21, 28, 50};
  for (int mission = 1; mission <= 5; ++mission) {
    EXPECT_EQ(GameState.MissionNumber, mission);
    EXPECT_EQ(Targets(), expected[mission - 1]) << "mission " << mission;
    EXPECT_FALSE(GameState.NextMissionAllowed);
    h.Key(VK_RETURN);  // during the flight: nothing
    EXPECT_EQ(GameState.MissionNumber, mission);
    Land();
    EXPECT_TRUE(GameState.NextMissionAllowed);
    EXPECT_EQ(h.HudTexts().front(), std::to_string(mission) + "  :Mission completed");
    h.Key(VK_RETURN);
  }
  EXPECT_TRUE(GameState.AllMissionsCompleted);
  EXPECT_EQ(GameState.MissionNumber, 0);
  EXPECT_FALSE(GameState.NextMissionAllowed);
  h.Tick();
  EXPECT_EQ(h.HudTexts().front(), "ALL Missions completed");
  EXPECT_FALSE(GameState.NextMissionAllowed);  // the tick no longer allows Enter
  h.Key(VK_RETURN);
  EXPECT_TRUE(GameState.AllMissionsCompleted);
  EXPECT_NE(h.Plane(), nullptr);  // the landed plane stays where it stopped
}

// Counts the targets at each position. The 50 targets of mission 5 fill 48 positions, because the
// columns at 490 and 560 each hold two at 341.
TEST_F(MissionFixture, MissionFiveHoldsTwoStoreysTwice) {
  h.Start();
  for (int mission = 1; mission < 5; ++mission) {
    Land();
    h.Key(VK_RETURN);
  }
  std::map<std::pair<int, int>, int> at;
  for (auto* t : h.StandingTargets()) ++at[{static_cast<int>(t->X), static_cast<int>(t->Y)}];
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // braces. Looking up an absent position inserts it with a count of 0, which the comparison then
  // reports.
  EXPECT_EQ((at[{490, 341}]), 2);
  EXPECT_EQ((at[{560, 341}]), 2);
  EXPECT_EQ((at[{280, 117}]), 1);  // the tallest stack tops out clear of the starting plane
  EXPECT_EQ(at.size(), 48u);
}

TEST_F(MissionFixture, ACrashEndsTheRunAndEnterStartsMissionOneAgain) {
  h.Start();
  Land();
  h.Key(VK_RETURN);
  ASSERT_EQ(GameState.MissionNumber, 2);
  Crash();
  EXPECT_EQ(GameState.MissionNumber, 0);
  h.Key(VK_RETURN);
  EXPECT_EQ(GameState.MissionNumber, 1);
  EXPECT_EQ(Targets(), 10);
}

// Follows a bomb through the change to mission 2. The key press itself already runs a pass over
// the objects, in which the bomb takes one step, from 200 to 201. The counts are taken a tick
// later: one new plane, the 15 targets of mission 2 and still one bomb.
TEST_F(MissionFixture, TheClearingPassRemovesPlaneAndTargetsButBombsFlyOn) {
  h.Start();
  Land();
  auto& bomb = h.Engine().Create<game::TPlayerFa>();
  bomb.X = 300;
  bomb.Y = 200;
  h.Key(VK_RETURN);
  EXPECT_FALSE(GameState.Landed);
  EXPECT_EQ(bomb.Y, 201);  // one ordinary step in the clearing pass
  EXPECT_FALSE(bomb.Killed());
  EXPECT_EQ(GameState.BombsReleased, 0);
  h.Tick();
  EXPECT_EQ(h.All<game::TPlayerSprite>().size(), 1u);
  EXPECT_EQ(h.All<game::TBoSS>().size(), 15u);
  EXPECT_EQ(h.All<game::TPlayerFa>().size(), 1u);
  // A plane started by Enter finds the turn already done by the cleared one.
  EXPECT_EQ(h.Plane()->Y, 45);
  EXPECT_EQ(h.Plane()->X, 667);
}

// Start has to undo the finished run as a whole: the completed flag, the number 0 left by the
// fifth Enter, and the landed plane, which must be gone a tick later.
TEST_F(MissionFixture, TheMenusStartBeginsARunAgainAfterAllMissions) {
  h.Start();
  for (int mission = 1; mission <= 5; ++mission) {
    Land();
    h.Key(VK_RETURN);
  }
  h.Key(VK_ESCAPE);
  h.Start();
  EXPECT_EQ(GameState.MissionNumber, 1);
  EXPECT_FALSE(GameState.AllMissionsCompleted);
  EXPECT_FALSE(h.Sounding("MenuMusic"));
  h.Tick();
  EXPECT_EQ(h.All<game::TPlayerSprite>().size(), 1u);
  EXPECT_EQ(Targets(), 10);
}

// The key commands in each state of play.
enum class State { MenuAtStart, Playing, Paused, Completed, Crashed, AllCompleted, MenuAfterEsc };

// Enter takes a new game to the given state. Call it once, first in the test, because the path to
// each state but MenuAtStart begins with Start.
struct CommandFixture : MissionFixture {
  void Enter(State s) {
    switch (s) {
      case State::MenuAtStart:
        break;
      case State::Playing:
        h.Start();
        break;
      case State::Paused:
        h.Start();
        h.Key(VK_PAUSE);
        break;
      case State::Completed:
        h.Start();
        Land();
        break;
      case State::Crashed:
        h.Start();
        Crash();
        break;
      case State::AllCompleted:
        h.Start();
        // The fifth Enter ends the run, so this state has the landed plane still in place and
        // MissionNumber at 0; no tick follows here.
        for (int m = 1; m <= 5; ++m) {
          Land();
          h.Key(VK_RETURN);
        }
        break;
      case State::MenuAfterEsc:
        h.Start();
        h.Key(VK_ESCAPE);
        break;
    }
  }
};

// One row of the command table: a state, the keys pressed in it and what must hold afterwards.
// Rows are filled by position, so two bools swapped by mistake would still compile.
struct KeyCase {
  const char* what;
  State state;
  std::vector<int> keys;
  bool timerAfter;
  bool menuShownAfter;
  int missionAfter;
  bool inGameAfter;
  bool menuMusicAfter;
  bool engineSoundAfter;
  std::vector<std::string> soundCalls;  // in order; "+" started, "-" stopped
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// KeyCase. Failures then show the row's text.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.what;
}

class CommandTest : public CommandFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CommandTest, Table) {
  const KeyCase c = GetParam();
  Enter(c.state);
  // Marks the end of the sound log once the state is set up, so that the sounds of Start, Land or
  // Crash are not compared with the row's.
  const std::size_t calls = h.sound.calls.size();
  for (int key : c.keys) h.Key(key);
  EXPECT_EQ(h.Form().DXTimer1.Enabled(), c.timerAfter) << c.what;
  EXPECT_EQ(h.Form().Image321.Visible(), c.menuShownAfter) << c.what;
  EXPECT_EQ(GameState.MissionNumber, c.missionAfter) << c.what;
  EXPECT_EQ(GameState.InGame, c.inGameAfter) << c.what;
  EXPECT_EQ(h.Sounding("MenuMusic"), c.menuMusicAfter) << c.what;
  EXPECT_EQ(h.Sounding("biplansound"), c.engineSoundAfter) << c.what;
  EXPECT_EQ(h.SoundCallsSince(calls), c.soundCalls) << c.what;
}

// The calls expected in each Esc row, whatever the state before: the music is started even when it
// already plays, and the stops are sent even when nothing sounds. Whole vectors are compared, so
// the order counts.
const std::vector<std::string> kEscCalls{"+menumusic", "-bombsound", "-biplansound", "-expl"};
const std::vector<std::string> kStartCalls{"-menumusic", "+biplansound"};

// Traced for Enter after landing: the timer runs, the menu stays hidden, the mission goes from 1
// to 2 and the engine sounds without music. Pause flips the timer in its rows, also on the menu;
// on resuming, the engine sounds after a crash but not after a landing. Tests are named by the
// row's index from 0, because the texts hold spaces and colons, which test names may not; a row
// inserted in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Keys, CommandTest,
    ::testing::Values(
        // state, keys: timer, menu shown, mission, InGame, menu music, engine; sound calls
        KeyCase{"Esc on the first menu",
                State::MenuAtStart,
                {VK_ESCAPE},
                false,
                true,
                0,
                false,
                true,
                false,
                kEscCalls},
        KeyCase{"Enter on the first menu",
                State::MenuAtStart,
                {VK_RETURN},
                true,
                true,
                0,
                false,
                true,
                false,
                {}},
        KeyCase{"Pause on the first menu",
                State::MenuAtStart,
                {VK_PAUSE},
                false,
                true,
                0,
                false,
                true,
                false,
                {"-biplansound"}},
        KeyCase{"Pause twice before the first Start: an engine with no plane",
                State::MenuAtStart,
                {VK_PAUSE, VK_PAUSE},
                true,
                true,
                0,
                false,
                true,
                true,
                {"-biplansound", "+biplansound"}},
        KeyCase{"Esc in flight",
                State::Playing,
                {VK_ESCAPE},
                false,
                true,
                1,
                false,
                true,
                false,
                kEscCalls},
        KeyCase{
            "Enter in flight", State::Playing, {VK_RETURN}, true, false, 1, true, false, true, {}},
        KeyCase{"Pause in flight",
                State::Playing,
                {VK_PAUSE},
                false,
                false,
                1,
                true,
                false,
                false,
                {"-biplansound"}},
        KeyCase{"Esc while paused",
                State::Paused,
                {VK_ESCAPE},
                false,
                true,
                1,
                false,
                true,
                false,
                kEscCalls},
        KeyCase{"Enter while paused in flight",
                State::Paused,
                {VK_RETURN},
                false,
                false,
                1,
                true,
                false,
                false,
                {}},
        KeyCase{"Pause resumes",
                State::Paused,
                {VK_PAUSE},
                true,
                false,
                1,
                true,
                false,
                true,
                {"+biplansound"}},
        KeyCase{"Esc after landing",
                State::Completed,
                {VK_ESCAPE},
                false,
                true,
                1,
                false,
                true,
                false,
                kEscCalls},
        KeyCase{"Enter after landing",
                State::Completed,
                {VK_RETURN},
                true,
                false,
                2,
                true,
                false,
                true,
                kStartCalls},
        KeyCase{"Pause after landing",
                State::Completed,
                {VK_PAUSE},
                false,
                false,
                1,
                true,
                false,
                false,
                {"-biplansound"}},
        KeyCase{"Pause twice after landing: no engine on resume",
                State::Completed,
                {VK_PAUSE, VK_PAUSE},
                true,
                false,
                1,
                true,
                false,
                false,
                {"-biplansound"}},
        KeyCase{"Enter after a crash",
                State::Crashed,
                {VK_RETURN},
                true,
                false,
                1,
                true,
                false,
                true,
                kStartCalls},
        KeyCase{"Esc after a crash",
                State::Crashed,
                {VK_ESCAPE},
                false,
                true,
                0,
                false,
                true,
                false,
                kEscCalls},
        KeyCase{"Pause twice after a crash: an engine with no plane",
                State::Crashed,
                {VK_PAUSE, VK_PAUSE},
                true,
                false,
                0,
                true,
                false,
                true,
                {"-biplansound", "+biplansound"}},
        KeyCase{"Enter after all missions",
                State::AllCompleted,
                {VK_RETURN},
                true,
                false,
                0,
                true,
                false,
                false,
                {}},
        KeyCase{"Esc after all missions",
                State::AllCompleted,
                {VK_ESCAPE},
                false,
                true,
                0,
                false,
                true,
                false,
                kEscCalls},
        KeyCase{"Pause after all missions",
                State::AllCompleted,
                {VK_PAUSE},
                false,
                false,
                0,
                true,
                false,
                false,
                {"-biplansound"}},
        KeyCase{"Pause twice after all missions: the landed plane keeps silent",
                State::AllCompleted,
                {VK_PAUSE, VK_PAUSE},
                true,
                false,
                0,
                true,
                false,
                false,
                {"-biplansound"}},
        KeyCase{"Enter on the menu after Esc",
                State::MenuAfterEsc,
                {VK_RETURN},
                false,
                true,
                1,
                false,
                true,
                false,
                {}},
        KeyCase{"Pause on the menu after Esc: play goes on unseen",
                State::MenuAfterEsc,
                {VK_PAUSE},
                true,
                true,
                1,
                false,
                true,
                true,
                {"+biplansound"}},
        KeyCase{"Esc on the menu after Esc",
                State::MenuAfterEsc,
                {VK_ESCAPE},
                false,
                true,
                1,
                false,
                true,
                false,
                kEscCalls}),
    [](const auto& row) { return "row" + std::to_string(row.index); });

// Esc stops only the names in kEscCalls. There expl is a different name from biplanexpl, so the
// sound of the crash runs on. The bomb sound is started by hand so that its stop can be seen.
TEST_F(CommandFixture, EscRestartsTheMenuMusicAndLetsTheCrashSoundPlayOut) {
  Enter(State::Crashed);
  h.Form().PlaySound("bombsound");
  h.Key(VK_ESCAPE);
  EXPECT_FALSE(GameState.InGame);
  EXPECT_TRUE(h.Sounding("MenuMusic"));
  EXPECT_TRUE(h.Sounding("biplanexpl"));
  EXPECT_FALSE(h.Sounding("bombsound"));
  // The music plays both before and after the second Esc, so Sounding could not show a restart;
  // the number of starts does.
  const int starts = h.Starts("MenuMusic");
  h.Key(VK_ESCAPE);
  EXPECT_EQ(h.Starts("MenuMusic"), starts + 1);
}

TEST_F(CommandFixture, EnterWhilePausedAfterALandingStartsTheNextMissionUnseen) {
  Enter(State::Completed);
  h.Key(VK_PAUSE);
  // Read before Enter, so that a frame drawn by the key press itself would fail the check as well
  // as one drawn by the tick.
  const int frames = h.screen.presented;
  h.Key(VK_RETURN);
  EXPECT_EQ(GameState.MissionNumber, 2);
  EXPECT_TRUE(h.Sounding("biplansound"));
  EXPECT_FALSE(h.Form().DXTimer1.Enabled());
  h.Tick();
  EXPECT_EQ(h.screen.presented, frames);
}

// The second Pause brings the engine sound back although no plane exists; after a landing the same
// two keys leave it silent.
TEST_F(CommandFixture, PauseAfterACrashStartsTheEngineSoundWithNoPlane) {
  Enter(State::Crashed);
  h.Key(VK_PAUSE);
  h.Key(VK_PAUSE);
  EXPECT_TRUE(h.Sounding("biplansound"));
  EXPECT_EQ(h.Plane(), nullptr);
}

TEST_F(CommandFixture, ResumingCountsOnlyTheTimeSinceThePause) {
  Enter(State::Playing);
  h.Tick();
  auto* plane = h.Plane();
  h.Key(VK_PAUSE);
  h.clock.now += 10000;
  h.Key(VK_PAUSE);
  // Read after resuming, so the check below measures a single tick. If that tick counted the pause
  // too, the clock would gain 10005 instead of 5.
  const auto clock = plane->FlightClock;
  h.Tick(5);
  EXPECT_EQ(plane->FlightClock, clock + 5);
}

// The layouts as the building plan gives them: for each column, in the order the columns are
// placed, its picture and the top edge of each storey of each mission, in placement order.
struct PlannedColumn {
  int x;
  const char* picture;
  // The index is the mission number less one. Values grow downwards: 405 is the lowest storey and
  // each higher one is 32 less. A 341 listed twice means two targets in one place.
  std::vector<int> storeys[5];
};

// The order of the columns is part of what is tested: 420, 490 and 560 come first, then 350 down
// to 140. Sorting them by x would break the comparison.
const PlannedColumn kPlan[] = {
    {420,
     "aBOSS",
     {{405, 373}, {405, 373}, {405, 373, 341, 309}, {405, 373, 341, 309}, {405, 373, 341, 309}}},
    {490,
     "wBOSS",
     {{405},
      {405, 373, 341},
      {405, 373},
      {405, 373, 341, 309, 277},
      {405, 373, 341, 341, 309, 277}}},
    {560,
     "GBOSS",
     {{405},
      {405, 373},
      {405, 373, 341},
      {405, 373, 341},
      {405, 373, 341, 341, 309, 277, 245, 213, 181}}},
    {350,
     "bBOSS",
     {{405, 373},
      {405},
      {405, 373, 341, 309},
      {405, 373, 341, 309, 277},
      {405, 373, 341, 309, 277, 245, 213}}},
    {280,
     "aBOSS",
     {{405},
      {405, 373},
      {405, 373},
      {405, 373},
      {405, 373, 341, 309, 277, 245, 213, 181, 149, 117}}},
    {210,
     "GBOSS",
     {{405},
      {405, 373, 341},
      {405, 373, 341, 309},
      {405, 373, 341, 309, 277},
      {405, 373, 341, 309, 277, 245, 213, 181}}},
    {140,
     "wBOSS",
     {{405, 373}, {405, 373}, {405, 373}, {405, 373, 341, 309}, {405, 373, 341, 309, 277, 245}}},
};

// The cast to unsigned char is needed because tolower is undefined for the negative values a plain
// char can hold, apart from EOF.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Each target becomes one text, such as "420,405 aboss 62x32" for the first of mission 1, so that
// place, picture, size and order are compared at once. The comparison comes before Land, which
// removes the targets.
TEST_F(MissionFixture, EachMissionPlacesItsTargetsStoreyByStoreyInThePlannedOrder) {
  h.Start();
  for (int mission = 1; mission <= 5; ++mission) {
    std::vector<std::string> want, got;
    for (const auto& column : kPlan)
      for (int y : column.storeys[mission - 1])
        want.push_back(std::to_string(column.x) + "," + std::to_string(y) + " " +
                       Lower(column.picture) + (Lower(column.picture) == "wboss" ? " 64" : " 62") +
                       "x32");
    for (auto* t : h.StandingTargets())
      got.push_back(std::to_string(static_cast<int>(t->X)) + "," +
                    std::to_string(static_cast<int>(t->Y)) + " " + Lower(t->Image->Name()) + " " +
                    std::to_string(t->Width) + "x" + std::to_string(t->Height));
    EXPECT_EQ(got, want) << "mission " << mission;
    Land();
    h.Key(VK_RETURN);
  }
}

// Esc, then Start: the plane left from before is cleared by the clearing pass, and finishes
// that step; where the new plane flies shows whether it did.
struct ClearedPlaneCase {
  const char* what;
  State state;
  double x, y;  // the new plane after its first tick
};

void PrintTo(const ClearedPlaneCase& c, std::ostream* os) {
  *os << c.what;
}

class ClearedPlaneTest : public CommandFixture,
                         public ::testing::WithParamInterface<ClearedPlaneCase> {};

// The new plane's place after one tick tells whether the request for a turn was still open at its
// first step. At 667, 45 the old plane had already used it up; at 680, 65 the new plane made the
// turn itself and is 20 lower.
TEST_P(ClearedPlaneTest, DecidesWhetherTheNewPlaneTurns) {
  const ClearedPlaneCase& c = GetParam();
  Enter(c.state);
  if (c.state == State::Playing) h.TickAt60(200);  // well into the first row
  h.Key(VK_ESCAPE);
  h.Start();
  h.Tick();
  auto* plane = h.Plane();
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(h.All<game::TPlayerSprite>().size(), 1u) << "the old plane is gone";
  EXPECT_EQ(plane->X, c.x) << c.what;
  EXPECT_EQ(plane->Y, c.y) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    States, ClearedPlaneTest,
    ::testing::Values(
        // The reset asks for a turn; the cleared plane turns in the clearing pass and clears the
        // request in its last step, before the new plane's first: the new one flies on.
        ClearedPlaneCase{"a plane in flight is cleared", State::Playing, 667, 45},
        ClearedPlaneCase{"a landed plane is cleared", State::Completed, 667, 45},
        // No plane is left after a crash: the new one turns by itself, one row down.
        ClearedPlaneCase{"no plane after a crash", State::Crashed, 680, 65}),
    [](const auto& row) { return "case" + std::to_string(row.index); });

// Both a flight of 30 ticks and a long stay in the menu come before the Start. After a tick of 16
// the new plane's FlightClock must read 16, with neither of them added.
TEST_F(CommandFixture, StartAfterEscCountsTheFirstTickOnlyFromStartHoweverLongTheMenuWasShown) {
  Enter(State::Playing);
  h.TickAt60(30);
  h.Key(VK_ESCAPE);
  h.clock.now += 60000;  // a minute in the menu
  h.Start();
  h.Tick(16);
  ASSERT_NE(h.Plane(), nullptr);
  EXPECT_EQ(h.Plane()->FlightClock, 16);
}

}  // namespace
}  // namespace vortan
