#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/engine/AnimationFramePacer.h"

namespace vortan::platform {
namespace {

using namespace std::chrono_literals;
using Duration = AnimationFramePacer::Duration;

struct FrameRun {
  int ticks = 0;
  int mostInOneFrame = 0;
  int framesWithoutTick = 0;
};

// Animation frames every `interval` for `length`, each `jitter` early or late in turn, as a
// browser's frames come, fed to a fresh pacer from a fake clock.
FrameRun Frames(Duration interval, Duration length, Duration jitter = 0ns) {
  AnimationFramePacer pacer;
  FrameRun run;
  const Duration start = 5s;  // the page's clock starts anywhere
  int frame = 0;
  for (Duration t{0}; t < length; t += interval, ++frame) {
    const Duration shake = frame % 2 ? jitter : -jitter;
    const int due = pacer.TicksDue(start + t + (frame ? shake : 0ns));
    run.ticks += due;
    run.mostInOneFrame = std::max(run.mostInOneFrame, due);
    if (due == 0) ++run.framesWithoutTick;
  }
  return run;
}

Duration Hz(double rate) {
  return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / rate));
}

struct DisplayCase {
  std::string name;
  Duration interval;
  Duration jitter;
  int mostInOneFrame;
};

class AnimationFramePacerDisplays : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(AnimationFramePacerDisplays, TicksSixtyTimesASecond) {
  const DisplayCase& c = GetParam();
  const FrameRun run = Frames(c.interval, 10s, c.jitter);
  EXPECT_NEAR(run.ticks, 600, 1);
  EXPECT_EQ(run.mostInOneFrame, c.mostInOneFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Refreshes, AnimationFramePacerDisplays,
    ::testing::Values(DisplayCase{"60Hz", Hz(60), 0ns, 1},
                      DisplayCase{"60HzWithJitter", Hz(60), 2ms, 1},
                      DisplayCase{"59_94Hz", Hz(59.94), 0ns, 1},
                      DisplayCase{"75Hz", Hz(75), 1ms, 1}, DisplayCase{"120Hz", Hz(120), 1ms, 1},
                      DisplayCase{"144Hz", Hz(144), 1ms, 1}, DisplayCase{"240Hz", Hz(240), 0ns, 1},
                      DisplayCase{"30Hz", Hz(30), 1ms, 2}, DisplayCase{"45Hz", Hz(45), 0ns, 2}),
    [](const auto& param) { return param.param.name; });

TEST(AnimationFramePacer, ADisplayAtTheTickRateTicksOnEveryFrame) {
  EXPECT_EQ(Frames(Hz(60), 10s, 2ms).framesWithoutTick, 0);
}

TEST(AnimationFramePacer, AFastDisplaySkipsTheFramesBeforeTheDeadline) {
  const FrameRun run = Frames(Hz(120), 10s);
  EXPECT_EQ(run.framesWithoutTick, 600);  // every other one of its 1200 frames
  EXPECT_EQ(Frames(Hz(144), 10s).framesWithoutTick, 840);
}

TEST(AnimationFramePacer, AThrottledPageSlowsDownInsteadOfCatchingUp) {
  // A background tab: one frame a second runs one tick, not sixty.
  const FrameRun run = Frames(1s, 10s);
  EXPECT_EQ(run.ticks, 10);
  EXPECT_EQ(run.mostInOneFrame, 1);
}

TEST(AnimationFramePacer, AStallStartsANewGrid) {
  AnimationFramePacer pacer;
  const Duration p = pacer.Period();
  Duration t = 1s;
  for (int i = 0; i < 10; ++i, t += p) EXPECT_EQ(pacer.TicksDue(t), 1);
  // Two periods late: both missed ticks are made up in this frame.
  t += 2 * p;
  EXPECT_EQ(pacer.TicksDue(t), 3);
  // Half a second late: one tick, and the next deadline is a period after this frame.
  t += 500ms;
  EXPECT_EQ(pacer.TicksDue(t), 1);
  EXPECT_EQ(pacer.TicksDue(t + p / 2), 0);
  EXPECT_EQ(pacer.TicksDue(t + p), 1);
}

TEST(AnimationFramePacer, AFrameTooEarlyForItsDeadlineIsSkipped) {
  AnimationFramePacer pacer;
  const Duration p = pacer.Period();
  EXPECT_EQ(pacer.TicksDue(1s), 1);
  EXPECT_EQ(pacer.TicksDue(1s + p / 2), 0);
  EXPECT_EQ(pacer.TicksDue(1s + p - p / AnimationFramePacer::kEarlyDivisor), 1);  // just in time
  // The grid did not move with the early frame: the next deadline is two periods after the start.
  EXPECT_EQ(pacer.TicksDue(1s + p + p / 2), 0);
  EXPECT_EQ(pacer.TicksDue(1s + 2 * p), 1);
}

}  // namespace
}  // namespace vortan::platform
