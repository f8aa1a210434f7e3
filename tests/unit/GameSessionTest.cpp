/*
 * Plays whole game sessions over fake devices, with a clock moved by hand and a window whose
 * handlers the tests call directly. MakeSetup bundles the fixture's devices with a window that
 * goes to the session, Run moves the clock and calls Idle, and PlayABit takes a session from the
 * menu into a game with bombs dropped. The game's state and its form pointer are globals, so tests
 * that compare two moments copy the state first. Recordings go into string streams or RunsInMemory
 * and are parsed back to compare their tick counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Form1.h"
#include "game/GameState.h"
#include "game/ReplayFile.h"
#include "platform/engine/KeyCodes.h"
#include "platform/engine/SharedSound.h"
#include "screens/GameSession.h"
#include "support/FakeClock.h"
#include "support/Fakes.h"

namespace vortan::screens {
namespace {

using platform::TMouseButton;

// A window as a test plays it: the handlers called by hand, held keys set, frames counted.
struct FakeSessionWindow : SessionWindow {
  FakeWindow window;
  FakeKeySource keys;
  HeadlessScreen screen;
  int ticksDone = 0;
  platform::DesktopWindow& Window() override { return window; }
  platform::KeySource& Keys() override { return keys; }
  platform::Screen& MakeScreen() override { return screen; }
  void TickDone() override { ++ticksDone; }
};

// A window that the system refuses as the game window is set up in it, once the game has been
// made: the worst moment for a session to fail.
struct RefusedWindow : FakeWindow {
  void SetIcon(const platform::Pixmap&, std::optional<platform::Pixel>) override {
    throw std::runtime_error("no window for you");
  }
};
struct RefusedSessionWindow : FakeSessionWindow {
  RefusedWindow refused;
  // The inherited window member still exists, but a session asks through this virtual call and so
  // gets the one whose SetIcon throws.
  platform::DesktopWindow& Window() override { return refused; }
};

constexpr int kStartX = 404, kStartY = 156;  // on the menu's Start

// Built directly instead of parsed from text, so the current game version is filled in by hand.
// Without events it is a run with no input: RunOf(10) is ten ticks on the menu.
replay::Replay RunOf(int ticks, std::vector<replay::Event> events = {}) {
  replay::Replay run;
  run.version = replay::GameVersion();
  run.ticks = ticks;
  run.events = std::move(events);
  return run;
}

struct GameSessionTest : ::testing::Test {
  FakeClock clock;
  BoxFontRenderer font;
  FakeSoundDevice sound;
  // Declared after sound, which it is built over. Two sessions share it while a replacement is
  // being made and the old one still stands.
  platform::SharedSound sharedSound{sound};
  FakeJoystick joystick;
  platform::Pixmap icon{32, 32};
  std::vector<platform::Settings> chosen;
  int ends = 0;
  int playsBegun = 0;

  // The state outlives a test, so a mission left under way by an earlier one in the same process
  // would otherwise carry over.
  GameSessionTest() { game::GameState = {}; }

  GameSession::Setup MakeSetup(SessionRun run, FakeSessionWindow*& window,
                               std::unique_ptr<FakeSessionWindow> made = nullptr) {
    if (!made) made = std::make_unique<FakeSessionWindow>();
    // Taken before the move below empties made. The pointer is good only as long as the setup, and
    // then the session, keeps the window alive.
    window = made.get();
    return {.devices = {.clock = clock,
                        .font = font,
                        .sound = sharedSound,
                        .joystick = joystick,
                        .icon = icon,
                        .openUrl = [](std::string_view) {}},
            .window = std::move(made),
            .run = std::move(run),
            .settings = {},
            .onSettingsChange = [this](const platform::Settings& s) { chosen.push_back(s); },
            .onEnd = [this] { ++ends; },
            .onPlayBegins = [this] { ++playsBegun; }};
  }
  std::unique_ptr<GameSession> Make(SessionRun run, FakeSessionWindow*& window) {
    return std::make_unique<GameSession>(MakeSetup(std::move(run), window));
  }
  // The loop's idle turns at 60 a second.
  void Run(GameSession& session, int turns) {
    for (int i = 0; i < turns; ++i) {
      // A 60th of a second is about 16.7 ms, rounded up to whole milliseconds: 30 turns move the
      // clock by 510.
      clock.now += 17;
      session.Idle();
    }
  }
  // Start clicked, then Down held for a while: bombs fall.
  void PlayABit(GameSession& session, FakeSessionWindow& window) {
    // A test may have shown the session and spent time on the menu already, as the one about the
    // last run does.
    if (!session.Shown()) session.Show();
    Run(session, 3);
    window.window.OnMouseDown(TMouseButton::mbLeft, kStartX, kStartY);
    Run(session, 20);
    // A held key is a state the game reads on its ticks, not an event, so it has to stay set over
    // the 30 turns that follow.
    window.keys.held.insert(platform::VK_DOWN);
    Run(session, 30);
    window.keys.held.clear();
    Run(session, 20);
  }
};

TEST_F(GameSessionTest, AGameIsRecordedIntoItsStreamAndItsRunPlaysBackTheSame) {
  std::ostringstream recording;
  FakeSessionWindow* window = nullptr;
  auto session = Make({.recordTo = &recording}, window);
  ASSERT_TRUE(session->Recording());
  PlayABit(*session, *window);
  // A copy, because the global is reset before the playback and then holds the second run's
  // results.
  const game::TGameState played = game::GameState;
  ASSERT_TRUE(played.InGame);
  ASSERT_GT(played.BombsReleased, 0);
  const int recordedTicks = session->RecordedTicks();
  session.reset();  // the recording ends with its window

  std::istringstream in(recording.str());
  replay::Replay run = replay::ParseReplay(in);
  EXPECT_EQ(run.ticks, recordedTicks);
  run.version = replay::GameVersion();

  game::GameState = {};
  auto playback = Make({.playBack = std::move(run)}, window);
  EXPECT_TRUE(playback->Playing());
  EXPECT_FALSE(playback->Recording());
  playback->Show();
  // The clock stands still from here on: the playback takes its ticks from the run, and Idle
  // returns false once they are used up.
  int ticks = 0;
  while (playback->Idle()) ++ticks;
  EXPECT_EQ(ticks, recordedTicks);
  EXPECT_EQ(game::GameState.BombsReleased, played.BombsReleased);
  EXPECT_EQ(game::GameState.InGame, played.InGame);
}

TEST_F(GameSessionTest, APlaybackHeedsNeitherThePlayersKeysNorThePadButEscEndsIt) {
  // Given together with playBack to show which of the two wins: the stream stays empty, without
  // even a header.
  std::ostringstream unused;
  FakeSessionWindow* window = nullptr;
  // Start clicked, and nothing else.
  auto playback = Make(
      {.recordTo = &unused, .playBack = RunOf(60, {{1, replay::Verb::Click, kStartX, kStartY}})},
      window);
  EXPECT_FALSE(playback->Recording()) << "a playback records nothing";
  EXPECT_EQ(unused.str(), "");
  playback->Show();
  // Down is held before the first tick, so bombs would fall as in PlayABit if the playback read
  // the real keys.
  window->keys.held.insert(platform::VK_DOWN);
  joystick.attached = true;
  joystick.reading.y = 32767;  // the stick pulled all the way down, and the D-pad too
  joystick.reading.held.down = true;
  playback->PadButtonDown(platform::PadButton::Back);  // would bring the menu back
  while (playback->Idle()) {
  }
  EXPECT_TRUE(game::GameState.InGame);
  EXPECT_EQ(game::GameState.BombsReleased, 0) << "neither Down nor the stick nor the D-pad bombs";
  EXPECT_FALSE(playback->Game().Form().Image321.Visible()) << "the pad's Back did not reach it";
  // Running out of ticks does not end the session by itself; the player's Esc does, through the
  // handler on the next line.
  EXPECT_EQ(ends, 0);
  window->window.OnKeyDown(platform::VK_ESCAPE);
  EXPECT_EQ(ends, 1);
}

TEST_F(GameSessionTest, EveryChoiceComesOutAsTheWholeSettings) {
  FakeSessionWindow* window = nullptr;
  auto session = Make({}, window);
  session->Show();
  window->window.OnKeyPressed('M');
  window->window.SetFullScreen(true);
  // One entry for M and one for full screen. Both are complete settings, not just the field that
  // changed, so the second has both flags set.
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_TRUE(chosen[0].muted);
  EXPECT_FALSE(chosen[0].fullScreen);
  EXPECT_TRUE(chosen[1].muted) << "a later choice keeps the earlier ones";
  EXPECT_TRUE(chosen[1].fullScreen);
  EXPECT_EQ(session->Settings(), chosen[1]);
}

// A replay dropped on the window: the playback is made while the game in progress still stands.
TEST_F(GameSessionTest, AReplacementIsMadeBeforeTheOldSessionGoesWhichEndsItsRecording) {
  std::ostringstream recording;
  FakeSessionWindow* window = nullptr;
  std::unique_ptr<GameSession> session;
  // The pointer is still empty here, so the same call also makes a first session.
  ReplaceSession(session, MakeSetup({.recordTo = &recording}, window));
  PlayABit(*session, *window);
  const int recordedTicks = session->RecordedTicks();

  FakeSessionWindow* next = nullptr;
  ReplaceSession(session, MakeSetup({.playBack = RunOf(10)}, next));
  EXPECT_TRUE(session->Playing());
  std::istringstream in(recording.str());
  EXPECT_EQ(replay::ParseReplay(in).ticks, recordedTicks) << "the old recording is ended";
  // The old form is destroyed after the new one was made, and its going must not clear or take
  // back the global pointer.
  EXPECT_EQ(game::Form1, &session->Game().Form());
  // The old session's Close has not closed the sound under the new one, whose music plays.
  EXPECT_TRUE(sound.opened);
  const auto& music = session->Game().Form().DXWaveList1.ItemByName("MenuMusic");
  EXPECT_TRUE(sound.Playing(music.MainInstance()));
}

TEST_F(GameSessionTest, AReplacementThatCannotBeMadeLeavesTheOldSessionPlaying) {
  std::ostringstream recording;
  FakeSessionWindow* window = nullptr;
  std::unique_ptr<GameSession> session;
  ReplaceSession(session, MakeSetup({.recordTo = &recording}, window));
  PlayABit(*session, *window);
  GameSession* const old = session.get();
  const game::TGameState before = game::GameState;

  FakeSessionWindow* refused = nullptr;
  EXPECT_THROW(ReplaceSession(session, MakeSetup({.playBack = RunOf(10)}, refused,
                                                 std::make_unique<RefusedSessionWindow>())),
               std::runtime_error);
  ASSERT_EQ(session.get(), old);
  // The refused session had already made its game when it failed, so the global state and the form
  // pointer must be found as they were before the attempt.
  EXPECT_EQ(game::GameState.BombsReleased, before.BombsReleased);
  EXPECT_EQ(game::GameState.InGame, before.InGame);
  EXPECT_EQ(game::Form1, &session->Game().Form());
  // It plays on, heard, and records on.
  const std::size_t soundCalls = sound.calls.size();
  window->keys.held.insert(platform::VK_DOWN);
  Run(*session, 30);
  EXPECT_GT(game::GameState.BombsReleased, before.BombsReleased);
  EXPECT_GT(sound.calls.size(), soundCalls);
  EXPECT_GT(session->RecordedTicks(), 0);
}

// The page's "Save the last run": Esc ends a playback and a new game comes, not yet played.
TEST_F(GameSessionTest, TheLastRunInMemoryIsTheNewestPlayed) {
  RunsInMemory runs;
  FakeSessionWindow* window = nullptr;
  auto session = Make({.recordTo = &runs.Begin()}, window);
  session->Show();
  Run(*session, 30);
  EXPECT_EQ(runs.Last(session.get()), "") << "no run before the first play";
  // The menu's keys, its pointer and a click beside START begin no game.
  window->keys.held.insert(platform::VK_DOWN);
  Run(*session, 5);
  window->keys.held.clear();
  window->window.OnMouseDown(TMouseButton::mbLeft, 10, 10);
  Run(*session, 5);
  EXPECT_EQ(runs.Last(session.get()), "") << "keys and clicks on the menu are no play";
  EXPECT_EQ(playsBegun, 0);
  PlayABit(*session, *window);
  EXPECT_EQ(playsBegun, 1) << "told once, as the game begins";
  const std::string played = runs.Last(session.get());
  std::istringstream in(played);
  EXPECT_EQ(replay::ParseReplay(in).ticks, session->RecordedTicks());

  // End is given the session while it still exists, so it comes before the assignment that
  // destroys it.
  runs.End(*session);
  session = Make({.playBack = RunOf(10)}, window);
  session->Show();
  Run(*session, 10);
  EXPECT_EQ(runs.Last(session.get()), played);

  runs.End(*session);
  session = Make({.recordTo = &runs.Begin()}, window);
  session->Show();
  Run(*session, 30);  // the menu's ticks
  EXPECT_EQ(runs.Last(session.get()), played) << "a game not yet played keeps the run before";
  runs.End(*session);
  session.reset();
  EXPECT_EQ(runs.Last(nullptr), played) << "after EXIT too";
}

}  // namespace
}  // namespace vortan::screens
