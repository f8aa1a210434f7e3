#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/controls/NoticeScreen.h"
#include "support/FakeClock.h"
#include "support/Fakes.h"

namespace vortan::platform {
namespace {

// Keeps a copy of each picture it is given.
struct KeepingScreen : HeadlessScreen {
  Pixmap last;
  void Present(const Pixmap& frame, std::span<const TRect> rects, bool waitVBlank) override {
    HeadlessScreen::Present(frame, rects, waitVBlank);
    last = frame;
  }
};

// The pixels in which two pictures differ, as the rectangle around them; empty when none.
TRect Differences(const Pixmap& a, const Pixmap& b) {
  TRect r{a.width, a.height, 0, 0};
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.At(x, y) != b.At(x, y))
        r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1),
             std::max(r.Bottom, y + 1)};
  return r.Empty() ? TRect{} : r;
}

bool Holds(const std::vector<TRect>& rects, const TRect& inner) {
  for (const TRect& r : rects)
    if (r.Contains(inner)) return true;
  return false;
}

// The notice shows over the frames for a second, in the top right corner, and goes with a frame
// that gives back the pixels beneath it; the game's own frame is never drawn on.
TEST(NoticeScreen, LaysTheNoticeOverTheFramesForASecondAndLeavesTheGamesFrameAlone) {
  KeepingScreen screen;
  BoxFontRenderer font;
  FakeClock clock;
  NoticeScreen notices(screen, font, clock);
  const Pixmap frame(kSurfaceWidth, kSurfaceHeight, Rgb(10, 200, 30));
  const Pixmap untouched = frame;
  const TRect hud{10, 20, 30, 40};

  notices.Present(frame, std::span(&hud, 1), true);
  EXPECT_EQ(screen.changed, std::vector<TRect>{hud}) << "no notice: frames pass as they are";
  EXPECT_FALSE(notices.Visible());

  clock.now = 5000;
  notices.Show("Sound off");
  notices.Present(frame, std::span(&hud, 1), true);
  const TRect box = Differences(frame, screen.last);
  ASSERT_FALSE(box.Empty()) << "the notice shows";
  EXPECT_GT(box.Left, kSurfaceWidth / 2);
  EXPECT_LT(box.Bottom, kSurfaceHeight / 4);
  EXPECT_TRUE(Holds(screen.changed, box));
  EXPECT_TRUE(Holds(screen.changed, hud));
  EXPECT_EQ(Differences(frame, untouched), TRect{});
  EXPECT_EQ(notices.HeldPixels(), frame.pixels.size());

  clock.now = 5999;
  notices.Present(frame, {}, true);
  EXPECT_EQ(Differences(frame, screen.last), box) << "still there just before the second is out";

  clock.now = 6000;
  notices.Present(frame, {}, true);
  EXPECT_EQ(Differences(frame, screen.last), TRect{}) << "gone after a second";
  EXPECT_TRUE(Holds(screen.changed, box)) << "the frame's pixels go back where it was";
  EXPECT_FALSE(notices.Visible());
  notices.Present(frame, {}, true);
  EXPECT_TRUE(screen.changed.empty());
  EXPECT_EQ(notices.HeldPixels(), 0u) << "no copy of the frame is kept once the notice has gone";

  clock.now = 7000;
  notices.Show("Sound off");
  notices.Present(frame, {}, true);
  EXPECT_EQ(Differences(frame, screen.last), box) << "the next notice is laid on a fresh copy";
}

// While the notice shows, what the game changes in each frame still goes out around it: a
// plane crossing under the corner, a counter, a rectangle at the picture's edge.
TEST(NoticeScreen, FramesChangedWhileTheNoticeShowsGoOutAroundIt) {
  KeepingScreen screen;
  BoxFontRenderer font;
  FakeClock clock;
  NoticeScreen notices(screen, font, clock);
  Pixmap frame(kSurfaceWidth, kSurfaceHeight, Rgb(0, 0, 40));
  notices.Show("Sound on");
  notices.Present(frame, {}, true);
  const TRect box = Differences(frame, screen.last);
  ASSERT_FALSE(box.Empty());

  const TRect changes[] = {
      {100, 100, 140, 120},                                      // away from the notice
      {box.Left - 20, box.Top + 2, box.Left + 10, box.Top + 6},  // partly under it
      {kSurfaceWidth - 5, kSurfaceHeight - 5, kSurfaceWidth, kSurfaceHeight},  // the corner
  };
  std::uint8_t shade = 60;
  for (const TRect& changed : changes) {
    clock.now += 100;
    for (int y = changed.Top; y < changed.Bottom; ++y)
      for (int x = changed.Left; x < changed.Right; ++x) frame.At(x, y) = Rgb(shade, 0, 0);
    shade += 60;
    notices.Present(frame, std::span(&changed, 1), true);
    EXPECT_EQ(Differences(frame, screen.last), box)
        << "the frame's pixels outside the notice, " << changed.Left << "," << changed.Top;
    EXPECT_TRUE(Holds(screen.changed, changed));
  }
  clock.now += 1000;
  notices.Present(frame, {}, true);
  EXPECT_EQ(Differences(frame, screen.last), TRect{});
}

TEST(NoticeScreen, ANewNoticeReplacesTheOneShowingAndItsSecondStartsAgain) {
  KeepingScreen screen;
  BoxFontRenderer font;
  FakeClock clock;
  NoticeScreen notices(screen, font, clock);
  const Pixmap frame(kSurfaceWidth, kSurfaceHeight, Rgb(0, 0, 0));
  notices.Show("Sound off");
  notices.Present(frame, {}, true);
  const TRect longer = Differences(frame, screen.last);
  clock.now = 900;
  notices.Show("Sound on");
  notices.Present(frame, {}, true);
  const TRect shorter = Differences(frame, screen.last);
  EXPECT_LT(shorter.Right - shorter.Left, longer.Right - longer.Left);
  EXPECT_TRUE(Holds(screen.changed, longer)) << "the wider box's edge is given back";
  clock.now = 1800;
  notices.Present(frame, {}, true);
  EXPECT_FALSE(Differences(frame, screen.last).Empty()) << "a second from the second notice";
}

}  // namespace
}  // namespace vortan::platform
