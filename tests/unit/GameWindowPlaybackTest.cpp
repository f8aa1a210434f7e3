#include <gtest/gtest.h>

#include <sstream>

#include "game/GameState.h"
#include "game/ReplayFeed.h"
#include "platform/engine/KeyCodes.h"
#include "screens/GameWindow.h"
#include "support/Fakes.h"

namespace vortan::screens {
namespace {

using platform::TMouseButton;

replay::Replay Run(const char* text) {
  std::istringstream in(text);
  return replay::ParseReplay(in);
}

// The run's state as at program start, before the window is made: the tests before this one
// in the same process may have left a mission under way.
struct FreshGameState {
  FreshGameState() { game::GameState = {}; }
};

// The game window showing a recorded run: Start clicked, a bomb dropped, 80 ticks.
struct PlaybackParts : FreshGameState {
  replay::ReplayFeed feed{Run("ticks 80\n1 click 404 156\n50 down 40\n70 up 40\n")};
  BoxFontRenderer font;
  FakeSoundDevice sound;
  FakeJoystick joystick;
  FakeWindow window;
  HeadlessScreen screen;
  int terminations = 0;
  GameWindow game{{feed, font, sound, feed, joystick}, window, platform::Pixmap(32, 32), [this] {
                    ++terminations;
                  }};
};

struct Playback : ::testing::Test, PlaybackParts {
  void SetUp() override {
    game.PlayBack(feed);
    game.Show(screen);
  }
  bool EndLineShown() {
    for (const auto& t : game.Form().DXDraw1.LastTexts())
      if (t.text == "End of replay: Esc") return true;
    return false;
  }
};

TEST_F(Playback, RunsTheRecordedTicksThenKeepsTheLastPictureWithTheEndLine) {
  int ticks = 0;
  while (game.PlaybackTick()) ++ticks;
  EXPECT_EQ(ticks, 80);
  EXPECT_TRUE(game::GameState.InGame);
  EXPECT_GT(game::GameState.BombsReleased, 0);
  EXPECT_TRUE(EndLineShown());
  const int presented = screen.presented;
  EXPECT_FALSE(game.PlaybackTick());
  EXPECT_EQ(screen.presented, presented) << "the last picture stays as it is";
  EXPECT_EQ(feed.Tick(), 80);
}

TEST_F(Playback, ThePlayersKeysMouseAndPadAreIgnoredButEscEndsIt) {
  for (int i = 0; i < 5; ++i) game.PlaybackTick();
  ASSERT_TRUE(game::GameState.InGame);
  window.OnKeyDown(platform::VK_PAUSE);
  window.OnKeyDown(platform::VK_RETURN);
  window.OnMouseMove(404, 276);
  window.OnMouseDown(TMouseButton::mbLeft, 404, 276);  // where Exit would be
  EXPECT_TRUE(game.PadButtonDown(platform::PadButton::Back));
  EXPECT_TRUE(game.Form().DXTimer1.Enabled());
  EXPECT_TRUE(game::GameState.InGame);
  EXPECT_EQ(terminations, 0);
  window.OnKeyDown(platform::VK_ESCAPE);
  EXPECT_EQ(terminations, 1);
}

// A run played with a pad: A on START through the window's pad commands, then the D-pad held
// down, read by the game through the feed as its joystick.
TEST(PadPlayback, ThePadsCommandsAndItsReadingReachTheGame) {
  FreshGameState fresh;
  replay::ReplayFeed feed{screens::Run("ticks 80\n1 pad 0\n50 hat 2\n70 hat 0\n")};
  BoxFontRenderer font;
  FakeSoundDevice sound;
  FakeWindow window;
  HeadlessScreen screen;
  GameWindow game{{feed, font, sound, feed, feed}, window, platform::Pixmap(32, 32), [] {}};
  game.PlayBack(feed);
  game.Show(screen);
  while (game.PlaybackTick()) {
  }
  EXPECT_TRUE(game::GameState.InGame) << "A on the menu started the game";
  EXPECT_GT(game::GameState.BombsReleased, 0) << "the D-pad's down dropped bombs";
}

}  // namespace
}  // namespace vortan::screens
