#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/Application.h"
#include "platform/Error.h"
#include "platform/Window.h"
#include "support/HeadlessVideo.h"

namespace vortan::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct ApplicationFixture : ::testing::Test {
  HeadlessVideo video;
  TApplication app;
  TWindow game{{"VORTAN", 798, 602, true, false}};
  TWindow splash{{"Vortan", 799, 595, false, true}};
  std::vector<std::string> log;

  void SetUp() override {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Record(game, "game");
    Record(splash, "splash");
  }

  void Record(TWindow& w, const std::string& name) {
    w.OnKeyDown = [this, name](int key) { log.push_back(name + " key " + std::to_string(key)); };
    w.OnMouseDown = [this, name](TMouseButton b, int x, int y) {
      log.push_back(name + " button " + std::to_string(static_cast<int>(b)) + " at " +
                    std::to_string(x) + "," + std::to_string(y));
    };
    w.OnMouseMove = [this, name](int x, int y) {
      log.push_back(name + " move " + std::to_string(x) + "," + std::to_string(y));
    };
    w.OnClose = [this, name] { log.push_back(name + " close"); };
    w.OnExpose = [this, name] { log.push_back(name + " expose"); };
  }

  static void PushKey(const TWindow& w, SDL_Scancode scancode) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = w.Id();
    e.key.keysym.scancode = scancode;
    SDL_PushEvent(&e);
  }
  static void PushWindowEvent(std::uint32_t id, SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = static_cast<Uint8>(what);
    SDL_PushEvent(&e);
  }
  static void PushButton(const TWindow& w, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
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
  PushButton(splash, SDL_BUTTON_RIGHT, 5, 7);
  PushButton(game, SDL_BUTTON_X2, 0, 601);
  PushMotion(game, 350, 140);
  PushWindowEvent(game.Id(), SDL_WINDOWEVENT_EXPOSED);
  PushWindowEvent(game.Id(), SDL_WINDOWEVENT_CLOSE);
  PushWindowEvent(game.Id() + splash.Id() + 100, SDL_WINDOWEVENT_CLOSE);  // no such window
  PushKey(splash, SDL_SCANCODE_ESCAPE);
  app.ProcessMessages();
  EXPECT_THAT(log, ElementsAre("splash key 18", "game key 98", "splash button 1 at 5,7",
                               "game button 4 at 0,601", "game move 350,140", "game expose",
                               "game close", "splash key 27"));
}

TEST_F(ApplicationFixture, EveryEventIsSeenFirstAndThenGoesToItsWindow) {
  app.OnEvent = [this](const SDL_Event& e) { log.push_back("event " + std::to_string(e.type)); };
  SDL_Event device{};
  device.type = SDL_JOYDEVICEADDED;
  SDL_PushEvent(&device);
  PushKey(game, SDL_SCANCODE_A);
  app.ProcessMessages();
  EXPECT_THAT(log, ElementsAre("event " + std::to_string(SDL_JOYDEVICEADDED),
                               "event " + std::to_string(SDL_KEYDOWN), "game key 65"));
}

TEST_F(ApplicationFixture, AWindowWithoutACloseHandlerHides) {
  splash.OnClose = nullptr;
  ASSERT_TRUE(splash.Visible());
  PushWindowEvent(splash.Id(), SDL_WINDOWEVENT_CLOSE);
  app.ProcessMessages();
  EXPECT_FALSE(splash.Visible());
}

TEST_F(ApplicationFixture, TerminateEndsTheLoopAfterTheCurrentEvent) {
  game.OnKeyDown = [this](int key) {
    log.push_back("key " + std::to_string(key));
    app.Terminate();
  };
  PushKey(game, SDL_SCANCODE_A);
  PushKey(game, SDL_SCANCODE_B);
  app.Run();
  EXPECT_THAT(log, ElementsAre("key 65"));
}

TEST_F(ApplicationFixture, TicksWithoutWaitingForAsLongAsTheIdleHandlerAsks) {
  int ticks = 0;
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
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(ApplicationFixture, SleepsUntilTheNextEventWhileTheIdleHandlerWantsNoTicks) {
  int idleCalls = 0;
  app.OnIdle = [&] {
    ++idleCalls;
    return false;
  };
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
  sender.join();
  // Once at the start and once after each event; a loop that did not wait would call it
  // thousands of times in those 120 ms.
  EXPECT_LE(idleCalls, 4);
  EXPECT_GE(idleCalls, 1);
}

TEST_F(ApplicationFixture, AnErrorInATickIsReportedAndTheNextTickRuns) {
  int ticks = 0;
  app.OnIdle = [&]() -> bool {
    ++ticks;
    if (ticks == 2) throw PlatformError("Image 'biplan' not found");
    if (ticks == 4) app.Terminate();
    return true;
  };
  ::testing::internal::CaptureStderr();
  app.Run();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(errors, "Vortan: Image 'biplan' not found\n");
}

TEST_F(ApplicationFixture, AnErrorInAnEventHandlerIsReportedAndTheNextEventIsHandled) {
  game.OnKeyDown = [this](int key) {
    if (key == 'A') throw std::runtime_error("Wave 'boom' not found");
    log.push_back("key " + std::to_string(key));
  };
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
  EXPECT_FALSE(w.Resizable());
  EXPECT_EQ(w.Visible(), s.visible);
  EXPECT_EQ(TWindow::FromId(w.Id()), &w);
  w.Show();
  EXPECT_TRUE(w.Visible());
  w.Hide();
  EXPECT_FALSE(w.Visible());
}

INSTANTIATE_TEST_SUITE_P(GameAndSplash, WindowSettingsTest,
                         ::testing::Values(WindowSettings{"VORTAN", 798, 602, true, false},
                                           WindowSettings{"Vortan", 799, 595, false, true}));

TEST(Window, AClosedWindowIsNoLongerFound) {
  HeadlessVideo video;
  TApplication app;
  std::uint32_t id = 0;
  {
    TWindow w({"gone", 10, 10, true, false});
    id = w.Id();
  }
  EXPECT_EQ(TWindow::FromId(id), nullptr);
  EXPECT_EQ(TWindow::FromId(0), nullptr);
}

// The display the game would open: none, whether SDL is told to use X11 or left to choose (it
// would then fall back on a driver that shows nothing).
class NoDisplay : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (const char* display = std::getenv("DISPLAY")) savedDisplay_ = display;
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY")) savedWayland_ = wayland;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    if (GetParam())
      setenv("SDL_VIDEODRIVER", GetParam(), 1);
    else
      unsetenv("SDL_VIDEODRIVER");
  }
  void TearDown() override {
    if (!savedDisplay_.empty()) setenv("DISPLAY", savedDisplay_.c_str(), 1);
    if (!savedWayland_.empty()) setenv("WAYLAND_DISPLAY", savedWayland_.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
  }

 private:
  std::string savedDisplay_, savedWayland_;
};

TEST_P(NoDisplay, TheApplicationRaisesAnErrorThatSaysSo) {
  try {
    TApplication app;
    ADD_FAILURE() << "the application started without a display";
  } catch (const PlatformError& e) {
    EXPECT_THAT(e.what(), HasSubstr("Cannot open the display"));
  }
}

INSTANTIATE_TEST_SUITE_P(Drivers, NoDisplay, ::testing::Values(nullptr, "x11"));

}  // namespace
}  // namespace vortan::platform
