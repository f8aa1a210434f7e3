#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/Application.h"
#include "platform/sdl/FramePacer.h"
#include "screens/Form2.h"
#include "screens/GameWindow.h"
#include "support/FakeClock.h"
#include "support/Fakes.h"
#include "support/HeadlessVideo.h"

namespace vortan::screens {
namespace {

using platform::TCursor;

// The game window as the program makes it, over SDL's window-less video driver.
struct GameWindowFixture : ::testing::Test {
  HeadlessVideo video;
  platform::TApplication app;
  FakeClock clock;
  BoxFontRenderer font;
  FakeSoundDevice sound;
  FakeJoystick joystick;
  platform::SteadyPacerTime pacerTime;
  bool terminated = false;
  GameWindow game{{clock, font, sound, joystick, pacerTime}, platform::Pixmap(32, 32), [this] {
                    terminated = true;
                  }};

  void MoveTo(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = game.Window().Id();
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    app.ProcessMessages();
  }
};

TEST_F(GameWindowFixture, ThePointerIsAHandOverTheLinkOnlyAndNotOverThePlayField) {
  // The box font puts the link's text over columns 401 to 464 of row 544 and the 12 below.
  MoveTo(430, 550);
  EXPECT_EQ(game.Window().Cursor(), TCursor::crHandPoint);
  MoveTo(380, 550);  // the end of "Visit our site:"
  EXPECT_EQ(game.Window().Cursor(), TCursor::crDefault);
  MoveTo(430, 550);
  ASSERT_EQ(game.Window().Cursor(), TCursor::crHandPoint);

  // Play begins with the pointer resting on the link: the menu goes, and the hand with it.
  game.PadButtonDown(platform::PadButton::A);
  ASSERT_FALSE(game.Form().Image321.Visible());
  EXPECT_EQ(game.Window().Cursor(), TCursor::crDefault);
  MoveTo(431, 550);
  EXPECT_EQ(game.Window().Cursor(), TCursor::crDefault);

  game.PadButtonDown(platform::PadButton::Back);  // the menu again, under the pointer
  ASSERT_TRUE(game.Form().Image321.Visible());
  EXPECT_EQ(game.Window().Cursor(), TCursor::crHandPoint);
  EXPECT_FALSE(terminated);
}

TEST(Splash, AnyButtonOfAGameControllerPassesItOnceAndForAll) {
  HeadlessVideo video;
  platform::TApplication app;
  int dismissed = 0;
  TForm2 splash(platform::Pixmap(800, 600), platform::Pixmap(32, 32), [&] { ++dismissed; });
  ASSERT_FALSE(splash.Dismissed());
  splash.PadButtonDown();
  EXPECT_TRUE(splash.Dismissed());
  EXPECT_FALSE(splash.Window().Visible());
  splash.PadButtonDown();
  splash.FormKeyDown();
  EXPECT_EQ(dismissed, 1);
}

}  // namespace
}  // namespace vortan::screens
