/*
 * Tests the application's event loop and its windows with SDL events made by hand on a headless
 * display. A test pushes events into SDL's queue, lets ProcessMessages, Step or Run handle them,
 * and compares what the handlers wrote into a shared log with the exact lines expected, so the
 * order counts as much as the content. The queue belongs to the whole process, which is why the
 * fixtures empty it before they start. Later tests cover how windows are made, switched to full
 * screen, scaled, fitted to the display and found by id, and how long messages are broken into
 * lines.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Error.h"
#include "platform/sdl/Application.h"
#include "platform/sdl/Window.h"
#include "support/CaseNames.h"
#include "support/HeadlessVideo.h"

namespace vortan::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The order of the members matters: the video has to be up before the application and the windows
// are made, and goes down after them. The game window starts hidden and the splash visible.
struct ApplicationFixture : ::testing::Test {
  HeadlessVideo video;
  TApplication app;
  TWindow game{{"VORTAN", 798, 602, true, false}};
  TWindow splash{{"Vortan", 799, 595, false, true}};
  std::vector<std::string> log;

  void SetUp() override {
    // Making the windows can queue events of its own; they are pumped in and dropped, so that the
    // log starts with the test's first event.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Record(game, "game");
    Record(splash, "splash");
  }

  // Each handler adds one line that starts with the window's name, so a line under the wrong name
  // shows a routing mistake. The name is copied into the handlers, since they outlive this call.
  void Record(TWindow& w, const std::string& name) {
    w.OnKeyDown = [this, name](int key) { log.push_back(name + " key " + std::to_string(key)); };
    w.OnMouseDown = [this, name](TMouseButton b, int x, int y) {
      log.push_back(name + " button " + std::to_string(static_cast<int>(b)) + " at " +
                    std::to_string(x) + "," + std::to_string(y));
    };
    w.OnMouseUp = [this, name](TMouseButton b, int x, int y) {
      log.push_back(name + " release " + std::to_string(static_cast<int>(b)) + " at " +
                    std::to_string(x) + "," + std::to_string(y));
    };
    w.OnMouseMove = [this, name](int x, int y) {
      log.push_back(name + " move " + std::to_string(x) + "," + std::to_string(y));
    };
    w.OnClose = [this, name] { log.push_back(name + " close"); };
    w.OnExpose = [this, name] { log.push_back(name + " expose"); };
  }

  // Only the window and the scancode are filled in and the rest is zero, so the codes in the log
  // must come from the scancode. The event waits in the queue until the test runs the application.
  static void PushKey(const TWindow& w, SDL_Scancode scancode) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = w.Id();
    e.key.keysym.scancode = scancode;
    SDL_PushEvent(&e);
  }
  // Takes an id rather than a window, so that a test can also name a window that does not exist.
  static void PushWindowEvent(std::uint32_t id, SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = static_cast<Uint8>(what);
    SDL_PushEvent(&e);
  }
  static void PushButton(const TWindow& w, Uint8 button, int x, int y,
                         Uint32 type = SDL_MOUSEBUTTONDOWN) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = w.Id();
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  static void PushMotion(const TWindow& w, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = w.Id();
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
};

TEST_F(ApplicationFixture, RoutesEachEventToItsWindowInOrder) {
  PushKey(splash, SDL_SCANCODE_LALT);
  PushKey(game, SDL_SCANCODE_KP_2);
  PushKey(game, SDL_SCANCODE_MODE);  // a key without a virtual-key code
  // SDL counts buttons from 1 and has the middle one second; the log shows the numbers of
  // TMouseButton instead: right is 1, X2 is 4 and left is 0.
  PushButton(splash, SDL_BUTTON_RIGHT, 5, 7);
  PushButton(game, SDL_BUTTON_X2, 0, 601);
  PushMotion(game, 350, 140);
  PushButton(game, SDL_BUTTON_LEFT, 430, 550, SDL_MOUSEBUTTONUP);
  PushWindowEvent(game.Id(), SDL_WINDOWEVENT_EXPOSED);
  PushWindowEvent(game.Id(), SDL_WINDOWEVENT_CLOSE);
  // The sum of both ids plus 100 is larger than either, so it fits neither window.
  PushWindowEvent(game.Id() + splash.Id() + 100, SDL_WINDOWEVENT_CLOSE);  // no such window
  PushKey(splash, SDL_SCANCODE_ESCAPE);
  app.ProcessMessages();
  // Eleven events went in and nine lines come out: the key without a code and the close for the
  // unknown window leave nothing behind.
  EXPECT_THAT(
      log, ElementsAre("splash key 18", "game key 98", "splash button 1 at 5,7",
                       "game button 4 at 0,601", "game move 350,140", "game release 0 at 430,550",
                       "game expose", "game close", "splash key 27"));
}

TEST_F(ApplicationFixture, AFloodOfPointerMotionIsOneMoveToTheLastPlaceAndKeysAreNotHeldBack) {
  for (int i = 0; i < 50000; ++i) PushMotion(game, i % 798, i % 602);
  // The key lies between the flood and the last two motions, yet the move is logged first: the
  // waiting motion keeps its place in the queue and only its position is overwritten.
  PushKey(game, SDL_SCANCODE_ESCAPE);
  PushMotion(game, 5, 6);
  PushMotion(game, 7, 8);
  // The queue holds one motion, which carries the last position, and the key.
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 2);
  app.ProcessMessages();
  // The move to 5,6 is gone as well, since 7,8 replaced it before anything was handled.
  EXPECT_THAT(log, ElementsAre("game move 7,8", "game key 27"));
}

TEST_F(ApplicationFixture, MotionsOfTwoWindowsAreKeptApart) {
  PushMotion(game, 1, 1);
  PushMotion(splash, 2, 2);
  PushMotion(splash, 3, 3);
  app.ProcessMessages();
  // This motion is removed from the queue before the application sees it. If the next one were
  // merged into it as though it were still waiting, the move to 5,5 would be lost.
  PushMotion(game, 4, 4);
  SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEMOTION);  // taken out by someone else
  PushMotion(game, 5, 5);
  app.ProcessMessages();
  EXPECT_THAT(log, ElementsAre("game move 1,1", "splash move 3,3", "game move 5,5"));
}

TEST_F(ApplicationFixture, EveryEventIsSeenFirstAndThenGoesToItsWindow) {
  app.OnEvent = [this](const SDL_Event& e) { log.push_back("event " + std::to_string(e.type)); };
  // A device event names no window, so OnEvent is the only handler here that can log it.
  SDL_Event device{};
  device.type = SDL_JOYDEVICEADDED;
  SDL_PushEvent(&device);
  PushKey(game, SDL_SCANCODE_A);
  app.ProcessMessages();
  // The key appears twice, first as the raw event and then as the window's key, which fixes the
  // order of the two.
  EXPECT_THAT(log, ElementsAre("event " + std::to_string(SDL_JOYDEVICEADDED),
                               "event " + std::to_string(SDL_KEYDOWN), "game key 65"));
}

TEST_F(ApplicationFixture, SaysWhenItsWindowsTakeTheFocusAndWhenTheyLoseItToAnotherProgram) {
  // Every call is kept, so a report too many fails the test just as a missing one does.
  std::vector<bool> active;
  app.OnActiveChange = [&active](bool a) { active.push_back(a); };
  // Nothing of ours holds the keyboard here (no window manager gives it out), as when another
  // program has taken it.
  ASSERT_EQ(SDL_GetKeyboardFocus(), nullptr);
  PushWindowEvent(splash.Id(), SDL_WINDOWEVENT_FOCUS_GAINED);
  PushWindowEvent(splash.Id(), SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(game.Id(), SDL_WINDOWEVENT_FOCUS_GAINED);
  PushWindowEvent(game.Id(), SDL_WINDOWEVENT_SHOWN);  // other window events say nothing
  PushWindowEvent(game.Id(), SDL_WINDOWEVENT_FOCUS_LOST);
  app.ProcessMessages();
  EXPECT_THAT(active, ElementsAre(true, false, true, false));
  EXPECT_THAT(log, ElementsAre()) << "the windows see no focus events of their own";
}

TEST_F(ApplicationFixture, AWindowWithoutACloseHandlerHides) {
  // Takes away the logging handler that SetUp installed; with it in place the window would only
  // write a line.
  splash.OnClose = nullptr;
  ASSERT_TRUE(splash.Visible());
  PushWindowEvent(splash.Id(), SDL_WINDOWEVENT_CLOSE);
  app.ProcessMessages();
  EXPECT_FALSE(splash.Visible());
}

TEST_F(ApplicationFixture, TerminateEndsTheLoopAfterTheCurrentEvent) {
  // Replaces the fixture's handler, which is why the expected line has no window name in front.
  game.OnKeyDown = [this](int key) {
    log.push_back("key " + std::to_string(key));
    app.Terminate();
  };
  PushKey(game, SDL_SCANCODE_A);
  PushKey(game, SDL_SCANCODE_B);
  // Both keys are queued before the loop starts, so B is already waiting when A ends it, and must
  // stay unhandled.
  app.Run();
  EXPECT_THAT(log, ElementsAre("key 65"));
}

TEST_F(ApplicationFixture, TicksWithoutWaitingForAsLongAsTheIdleHandlerAsks) {
  int ticks = 0;
  // No events are pushed here, so a loop that waited for one between ticks would never get to 500.
  app.OnIdle = [&] {
    if (++ticks == 500) app.Terminate();
    return true;
  };
  app.Run();
  EXPECT_EQ(ticks, 500);
}

TEST_F(ApplicationFixture, EventsAreHandledBeforeTheNextTick) {
  int ticks = 0;
  app.OnIdle = [&] {
    log.push_back("tick");
    if (++ticks == 1) {
      // Pushed from inside the first tick, the keys must both be handled before the second one
      // starts.
      PushKey(game, SDL_SCANCODE_A);
      PushKey(game, SDL_SCANCODE_B);
    }
    if (ticks == 3) app.Terminate();
    return true;
  };
  app.Run();
  EXPECT_THAT(log, ElementsAre("tick", "game key 65", "game key 66", "tick", "tick"));
}

// The pass a page runs from each animation frame: it never waits, and it ends after one tick.
TEST_F(ApplicationFixture, AStepHandlesThePendingEventsThenTicksOnceAndReturns) {
  // Step hands back the idle handler's answer, so this variable sets what the two calls below
  // return.
  bool wantMore = true;
  app.OnIdle = [&] {
    log.push_back("tick");
    return wantMore;
  };
  PushKey(game, SDL_SCANCODE_A);
  PushKey(game, SDL_SCANCODE_B);
  EXPECT_TRUE(app.Step());
  EXPECT_THAT(log, ElementsAre("game key 65", "game key 66", "tick"));

  wantMore = false;
  EXPECT_FALSE(app.Step());  // nothing pending: it returns at once rather than wait
  EXPECT_THAT(log, ElementsAre("game key 65", "game key 66", "tick", "tick"));

  // An event that ends the program leaves the tick out.
  game.OnKeyDown = [this](int) { app.Terminate(); };
  PushKey(game, SDL_SCANCODE_C);
  EXPECT_FALSE(app.Step());
  // Still four lines: the new key handler logs nothing, and a tick would have added a fifth.
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(ApplicationFixture, SleepsUntilTheNextEventWhileTheIdleHandlerWantsNoTicks) {
  int idleCalls = 0;
  app.OnIdle = [&] {
    ++idleCalls;
    return false;
  };
  // Wakes the loop from another thread, at about 30, 60 and 90 ms, and ends it with a quit event
  // at about 120 ms. SDL allows events to be pushed from any thread, and the sender touches
  // nothing of the test's own.
  std::thread sender([] {
    for (int i = 0; i < 3; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      SDL_Event e{};
      e.type = SDL_USEREVENT;
      SDL_PushEvent(&e);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  app.Run();
  // A thread must be joined before its object is destroyed, or the program is terminated.
  sender.join();
  // Once at the start and once after each event; a loop that did not wait would call it
  // thousands of times in those 120 ms.
  EXPECT_LE(idleCalls, 4);
  // The lower bound is loose on purpose of timing: on a busy machine several events may be waiting
  // by the time the loop gets to them.
  EXPECT_GE(idleCalls, 1);
}

TEST_F(ApplicationFixture, AnErrorInATickIsReportedAndTheNextTickRuns) {
  int ticks = 0;
  app.OnIdle = [&]() -> bool {
    ++ticks;
    // The second tick throws before it can return true. The count still has to reach 4 with no
    // event to wake the loop, so a failed tick must not put it to sleep.
    if (ticks == 2) throw PlatformError("Image 'biplan' not found");
    if (ticks == 4) app.Terminate();
    return true;
  };
  ::testing::internal::CaptureStderr();
  app.Run();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(ticks, 4);
  // The whole of stderr is compared, so the error has to be reported exactly once and the good
  // ticks must print nothing.
  EXPECT_EQ(errors, "Vortan: Image 'biplan' not found\n");
}

TEST_F(ApplicationFixture, AnErrorInAnEventHandlerIsReportedAndTheNextEventIsHandled) {
  game.OnKeyDown = [this](int key) {
    // Letter keys have the codes of their capitals, so 'A' is the 65 seen in the other tests.
    if (key == 'A') throw std::runtime_error("Wave 'boom' not found");
    log.push_back("key " + std::to_string(key));
  };
  // An int is no std::exception and carries no message, so this one reaches the log as "Unknown
  // error".
  game.OnMouseDown = [](TMouseButton, int, int) { throw 42; };
  PushKey(game, SDL_SCANCODE_A);
  PushButton(game, SDL_BUTTON_LEFT, 1, 1);
  PushKey(game, SDL_SCANCODE_B);
  ::testing::internal::CaptureStderr();
  app.ProcessMessages();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(log, ElementsAre("key 66"));
  EXPECT_EQ(errors, "Vortan: Wave 'boom' not found\nVortan: Unknown error\n");
}

// A drop as SDL makes it: the text in UTF-8, which whoever takes the event frees. False when the
// queue refuses it, and the text is freed here.
bool PushDrop(Uint32 type, const TWindow& w, const char* text) {
  SDL_Event e{};
  e.type = type;
  e.drop.windowID = w.Id();
  e.drop.file = SDL_strdup(text);
  // SDL_PushEvent returns 1 only when the event was queued; 0 means that a filter dropped it, and
  // a negative value is an error. In both of those cases nobody will receive the text, so it is
  // still ours to free.
  if (SDL_PushEvent(&e) == 1) return true;
  SDL_free(e.drop.file);
  return false;
}

std::string Utf8Of(const std::filesystem::path& path) {
  // path::string would use the system's own encoding, which on Windows need not be UTF-8. The
  // char8_t text is copied byte by byte into a plain string, so that it can be compared with a
  // literal.
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

TEST_F(ApplicationFixture, ADroppedFileIsHandedOnByItsPathAndDroppedTextIsNotTaken) {
  std::vector<std::string> dropped;
  app.OnDropFile = [&dropped](const std::filesystem::path& path) {
    dropped.push_back(Utf8Of(path));
  };
  // SDL makes no drop of text from the display's own drops; one that comes anyway is let go.
  EXPECT_EQ(SDL_GetEventState(SDL_DROPTEXT), SDL_DISABLE);
  EXPECT_EQ(SDL_GetEventState(SDL_DROPFILE), SDL_ENABLE);
  // Disabling a type keeps SDL from making such events itself; one pushed by hand still enters the
  // queue, as the assertion confirms.
  ASSERT_TRUE(PushDrop(SDL_DROPTEXT, game, "a line dragged from an editor"));
  // A name beyond ASCII, as SDL hands it over on every system.
  const char* name = "/home/pilot/runs/\xc3\xa9t\xc3\xa9 5.replay";
  ASSERT_TRUE(PushDrop(SDL_DROPFILE, game, name));
  PushKey(game, SDL_SCANCODE_A);
  app.ProcessMessages();
  // One entry, so the text was not taken for a file, and the name has come through the path
  // unchanged byte for byte.
  EXPECT_THAT(dropped, ElementsAre(name));
  EXPECT_THAT(log, ElementsAre("game key 65"));
}

TEST_F(ApplicationFixture, AFailureOverADroppedFileIsReportedAndTheNextEventIsHandled) {
  app.OnDropFile = [](const std::filesystem::path&) {
    throw std::runtime_error("run.replay: This replay is damaged");
  };
  ASSERT_TRUE(PushDrop(SDL_DROPFILE, game, "/tmp/run.replay"));
  // Queued behind the failing drop, so that its line in the log shows that handling went on.
  PushKey(game, SDL_SCANCODE_B);
  ::testing::internal::CaptureStderr();
  app.ProcessMessages();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(errors, "Vortan: run.replay: This replay is damaged\n");
  EXPECT_THAT(log, ElementsAre("game key 66"));
}

// The window is not a member here: it is made in the test body from the parameter, once video and
// application exist.
class WindowSettingsTest : public ::testing::TestWithParam<WindowSettings> {
 protected:
  HeadlessVideo video;
  TApplication app;
};

TEST_P(WindowSettingsTest, TheWindowIsMadeAsAsked) {
  const WindowSettings& s = GetParam();
  TWindow w(s);
  EXPECT_EQ(w.Caption(), s.caption);
  EXPECT_EQ(w.ClientWidth(), s.clientWidth);
  EXPECT_EQ(w.ClientHeight(), s.clientHeight);
  EXPECT_EQ(w.Bordered(), s.bordered);
  // The cases leave the resizable setting out, so this checks its default.
  EXPECT_FALSE(w.Resizable());
  EXPECT_EQ(w.Visible(), s.visible);
  EXPECT_EQ(TWindow::FromId(w.Id()), &w);
  // One case starts hidden and the other visible, so Show and Hide are tried from both states.
  w.Show();
  EXPECT_TRUE(w.Visible());
  w.Hide();
  EXPECT_FALSE(w.Visible());
}

INSTANTIATE_TEST_SUITE_P(GameAndSplash, WindowSettingsTest,
                         ::testing::Values(WindowSettings{"VORTAN", 798, 602, true, false},
                                           WindowSettings{"Vortan", 799, 595, false, true}),
                         [](const auto& row) { return CaseName(row.param.caption); });

// The game window's own keys for the whole screen, and the pointer at any size.
struct ResizableWindowFixture : ::testing::Test {
  HeadlessVideo video;
  TApplication app;
  TWindow game{{"VORTAN", 798, 602, true, true, /*resizable=*/true, /*fullScreen=*/false,
                /*fullScreenKeys=*/true}};
  std::vector<std::string> log;

  ResizableWindowFixture() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    game.OnKeyDown = [this](int key) { log.push_back("key " + std::to_string(key)); };
    game.OnFullScreenChange = [this](bool on) { log.push_back(on ? "full" : "windowed"); };
    game.OnMouseMove = [this](int x, int y) {
      log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
  }
  // Handles the key at once, so that a test can look at the window after each press.
  void Key(SDL_Scancode scancode, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = game.Id();
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
    app.ProcessMessages();
  }
  // Asks SDL rather than TWindow, and includes the position, so that coming back from full screen
  // to the wrong place is noticed too.
  std::vector<int> Geometry() {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(game.Handle(), &x, &y);
    SDL_GetWindowSize(game.Handle(), &w, &h);
    return {x, y, w, h};
  }
};

TEST_F(ResizableWindowFixture, AltEnterAndF11SwitchToTheWholeScreenAndBackAndTheGameNeverSeesThem) {
  SDL_Rect screen{};
  SDL_GetDisplayBounds(0, &screen);
  const std::vector<int> windowed = Geometry();
  EXPECT_TRUE(game.Resizable());

  Key(SDL_SCANCODE_RETURN, KMOD_LALT);
  EXPECT_TRUE(game.FullScreen());
  EXPECT_EQ(Geometry(), (std::vector<int>{screen.x, screen.y, screen.w, screen.h}));
  Key(SDL_SCANCODE_RETURN, KMOD_RALT, /*repeat=*/true);  // held: no flicker back and forth
  EXPECT_TRUE(game.FullScreen());

  Key(SDL_SCANCODE_F11);
  EXPECT_FALSE(game.FullScreen());
  EXPECT_EQ(Geometry(), windowed);
  Key(SDL_SCANCODE_KP_ENTER, KMOD_LALT);
  Key(SDL_SCANCODE_RETURN);  // Enter alone is the game's
  // Three switches and one key: the held repeat leaves no trace, not even as a key for the game,
  // and Enter arrives as 13 only without Alt.
  EXPECT_THAT(log, ElementsAre("full", "windowed", "full", "key 13"));
}

TEST_F(ResizableWindowFixture, ThePointerIsHandedOnInThePicturesPixelsAtAnySize) {
  // Three times 798 would not fit into 1700, so the scale is 2. The margins are (1700 - 1596) / 2
  // = 52 and (1300 - 1204) / 2 = 48.
  SDL_SetWindowSize(game.Handle(), 1700, 1300);  // the picture twice, at (52, 48)
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = game.Id();
  // The extra 1 picks the second of the two screen pixels that show one picture pixel: (861 - 52)
  // / 2 is 404.5 and must be rounded down to 404. The same goes for y, where 156.5 becomes 156.
  e.motion.x = 52 + 2 * 404 + 1;
  e.motion.y = 48 + 2 * 156 + 1;
  SDL_PushEvent(&e);
  app.ProcessMessages();
  EXPECT_THAT(log, ElementsAre("move 404,156"));
}

TEST(Window, AWindowLargerThanTheScreenIsShrunkOntoIt) {
  HeadlessVideo video;
  TApplication app;
  SDL_Rect usable{};
  SDL_GetDisplayUsableBounds(0, &usable);
  // Twice the usable width and three times the usable height: the width would fit at a half, but
  // the height needs a third, so the height ends up filling the screen exactly.
  TWindow big({"big", usable.w * 2, usable.h * 3, true, false});
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(big.Handle(), &x, &y);
  SDL_GetWindowSize(big.Handle(), &w, &h);
  EXPECT_GE(x, usable.x);
  EXPECT_GE(y, usable.y);
  EXPECT_LE(x + w, usable.x + usable.w);
  EXPECT_LE(y + h, usable.y + usable.h);
  EXPECT_EQ(h, usable.h);  // the taller side decides
}

TEST(Window, AClosedWindowIsNoLongerFound) {
  HeadlessVideo video;
  TApplication app;
  // Kept outside the inner block, so that the id can still be looked up after its window is
  // destroyed; the lookup must then give null and not the old address.
  std::uint32_t id = 0;
  {
    TWindow w({"gone", 10, 10, true, false});
    id = w.Id();
  }
  EXPECT_EQ(TWindow::FromId(id), nullptr);
  EXPECT_EQ(TWindow::FromId(0), nullptr);
}

TEST(BoxLines, BreaksBetweenWordsSoThatNoLineIsWiderThanAsked) {
  struct Case {
    const char* message;
    const char* expected;
  };
  // The limit is 10 characters. "one two three" would be 13, so it breaks after "two", while
  // "three four" is exactly 10 and stays whole. Runs of spaces shrink to one, breaks already in
  // the message are kept, and a word longer than the limit gets a line of its own and is not cut.
  for (const Case& c : {
           Case{"fits in 10", "fits in 10"},
           Case{"one two three four", "one two\nthree four"},
           Case{"one  two   three", "one two\nthree"},
           Case{"a libSDL2_mixer-2.0.so.0: b", "a\nlibSDL2_mixer-2.0.so.0:\nb"},
           Case{"kept\nbreak here", "kept\nbreak here"},
           Case{"", ""},
       })
    EXPECT_EQ(BoxLines(c.message, 10), c.expected) << c.message;
}

}  // namespace
}  // namespace vortan::platform
