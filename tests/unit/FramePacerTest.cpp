#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/FramePacer.h"

namespace vortan::platform {
namespace {

using namespace std::chrono_literals;
using Duration = PacerTime::Duration;

// Time that moves only when the pacer sleeps, or when the simulated frame works or presents.
// Sleeps overshoot by a fixed amount, as the system's timers do; every so often one is cut short,
// as by a signal.
struct FakePacerTime : PacerTime {
  Duration now{1s};
  Duration oversleep{0};
  int interruptEvery = 0;
  int sleeps = 0;

  Duration Now() override { return now; }
  void SleepUntil(Duration deadline) override {
    ++sleeps;
    if (interruptEvery && sleeps % interruptEvery == 0) {
      now += (deadline - now) / 2;
      return;
    }
    now = std::max(now, deadline + oversleep);
  }
};

// How a presentation path behaves: given the time it is called, when it returns.
using Display = std::function<Duration(Duration calledAt)>;

Display VSync(Duration refresh) {
  // Returns at the next refresh of a display that refreshed at 0.
  return [refresh](Duration at) { return (at / refresh + 1) * refresh; };
}
Display Unthrottled() {
  return [](Duration at) { return at + 200us; };
}

struct FrameLog {
  std::vector<Duration> presentedAt;  // when each frame reached the display
};

// Runs frames of the given work, each presented through the pacer and the display.
FrameLog RunFrames(FramePacer& pacer, FakePacerTime& time, const Display& display, int frames,
                   const std::function<Duration(int)>& work) {
  FrameLog run;
  for (int i = 0; i < frames; ++i) {
    time.now += work(i);
    pacer.BeforePresent();
    run.presentedAt.push_back(time.now);
    time.now = display(time.now);
    pacer.AfterPresent();
  }
  return run;
}

double RateOfLast(const FrameLog& run, int frames) {
  const auto& t = run.presentedAt;
  const Duration span = t.back() - t[t.size() - 1 - static_cast<std::size_t>(frames)];
  return frames / std::chrono::duration<double>(span).count();
}

struct PacerCase {
  std::string name;
  int refreshHz;
  Display display;
  FramePacer::Mode mode;
  double rateHz;
};

class FramePacerModes : public ::testing::TestWithParam<PacerCase> {};

TEST_P(FramePacerModes, SettlesOnTheDisplayRate) {
  const PacerCase& c = GetParam();
  FakePacerTime time;
  time.oversleep = 80us;
  FramePacer pacer(time, c.refreshHz);
  const FrameLog run = RunFrames(pacer, time, c.display, 300, [](int) { return Duration{2ms}; });
  EXPECT_EQ(pacer.CurrentMode(), c.mode);
  EXPECT_NEAR(RateOfLast(run, 200), c.rateHz, c.rateHz * 0.005);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FramePacerModes,
    ::testing::Values(
        PacerCase{"TrueVSync", 60, VSync(16'666'667ns), FramePacer::Mode::DisplayPaced, 60.0},
        PacerCase{"VSyncAt75", 75, VSync(13'333'333ns), FramePacer::Mode::DisplayPaced, 75.0},
        // presents that return every 16 ms look paced but run at 62.5 Hz on a 60 Hz display
        PacerCase{"FakeSixtyTwoAndAHalf", 60, VSync(16ms), FramePacer::Mode::SelfPaced, 60.0},
        PacerCase{"Unthrottled", 60, Unthrottled(), FramePacer::Mode::SelfPaced, 60.0},
        PacerCase{"UnthrottledAt144", 144, Unthrottled(), FramePacer::Mode::SelfPaced, 144.0},
        PacerCase{"NoRateReported", 0, Unthrottled(), FramePacer::Mode::SelfPaced, 60.0},
        PacerCase{"NoRateReportedWithVSync", 0, VSync(16'666'667ns), FramePacer::Mode::DisplayPaced,
                  60.0}),
    [](const auto& param) { return param.param.name; });

TEST(FramePacer, UnthrottledPresentsRaceOnlyThroughTheFirstFrames) {
  FakePacerTime time;
  FramePacer pacer(time, 60);
  const FrameLog run = RunFrames(pacer, time, Unthrottled(), 20, [](int) { return Duration{1ms}; });
  EXPECT_EQ(pacer.CurrentMode(), FramePacer::Mode::SelfPaced);
  for (std::size_t i = FramePacer::kWarmUpFrames + 2; i < run.presentedAt.size(); ++i)
    EXPECT_GE(run.presentedAt[i] - run.presentedAt[i - 1], pacer.Period() - 1us) << i;
}

// A web page's frames come from its animation frames; the pacer must never hold one back there.
TEST(FramePacer, ATimeThatCannotWaitLeavesThePaceToTheCaller) {
  struct PageTime : FakePacerTime {
    bool CanWait() const override { return false; }
  } time;
  FramePacer pacer(time, 60);
  RunFrames(pacer, time, Unthrottled(), 100, [](int) { return Duration{1ms}; });
  EXPECT_EQ(pacer.CurrentMode(), FramePacer::Mode::CallerPaced);
  EXPECT_EQ(time.sleeps, 0);
}

TEST(FramePacer, DeadlinesAreAbsoluteSoSlowAndUnevenFramesDoNotDrift) {
  FakePacerTime time;
  time.oversleep = 120us;
  FramePacer pacer(time, 60);
  // Work of 3 to 12 ms per frame: a pacer that slept one period after each present would run at
  // well under 60 Hz.
  const FrameLog run = RunFrames(pacer, time, Unthrottled(), 600, [](int i) {
    return Duration{std::chrono::milliseconds(3 + i % 10)};
  });
  EXPECT_NEAR(RateOfLast(run, 500), 60.0, 0.05);
  for (std::size_t i = 100; i < run.presentedAt.size(); ++i) {
    const Duration offGrid = (run.presentedAt[i] - run.presentedAt[100]) % pacer.Period();
    EXPECT_LT(std::min(offGrid, pacer.Period() - offGrid), 200us) << i;
  }
}

TEST(FramePacer, AFrameFarBehindStartsANewGridInsteadOfBursting) {
  FakePacerTime time;
  FramePacer pacer(time, 60);
  const FrameLog run = RunFrames(pacer, time, Unthrottled(), 120,
                                 [](int i) { return i == 60 ? Duration{100ms} : Duration{2ms}; });
  // The stalled frame goes out at once; the next one waits a whole period after it.
  const Duration afterStall = run.presentedAt[61] - run.presentedAt[60];
  EXPECT_GE(afterStall, pacer.Period() - 1us);
  for (std::size_t i = 62; i < run.presentedAt.size(); ++i)
    EXPECT_NEAR(std::chrono::duration<double>(run.presentedAt[i] - run.presentedAt[i - 1]).count(),
                1.0 / 60, 0.0005)
        << i;
}

TEST(FramePacer, FramesALittleLateAreMadeUpOnTheSameGrid) {
  // A busy machine: one frame's work runs a period and a half over; the frames after it leave at
  // once until the pacer is back on its grid, so no frame is lost.
  FakePacerTime time;
  FramePacer pacer(time, 60);
  const FrameLog run = RunFrames(pacer, time, Unthrottled(), 100,
                                 [](int i) { return i == 50 ? Duration{42ms} : Duration{2ms}; });
  for (std::size_t i : {52u, 53u, 60u, 99u})
    EXPECT_EQ(run.presentedAt[i] - run.presentedAt[49], static_cast<int>(i - 49) * pacer.Period())
        << i;
}

TEST(FramePacer, SleepsUntilEachDeadlineEvenWhenASleepIsCutShort) {
  FakePacerTime time;
  time.interruptEvery = 3;
  FramePacer pacer(time, 60);
  const FrameLog run =
      RunFrames(pacer, time, Unthrottled(), 200, [](int) { return Duration{1ms}; });
  EXPECT_GT(time.sleeps, 250);
  for (std::size_t i = 10; i < run.presentedAt.size(); ++i)
    EXPECT_EQ((run.presentedAt[i] - run.presentedAt[10]) % pacer.Period(), 0ns) << i;
}

TEST(FramePacer, FallsBackToItsOwnPaceWhenTheDisplayStopsWaiting) {
  FakePacerTime time;
  FramePacer pacer(time, 60);
  RunFrames(pacer, time, VSync(16'666'667ns), 60, [](int) { return Duration{2ms}; });
  ASSERT_EQ(pacer.CurrentMode(), FramePacer::Mode::DisplayPaced);
  // A window that is hidden no longer waits for the display on some systems.
  const FrameLog run =
      RunFrames(pacer, time, Unthrottled(), 100, [](int) { return Duration{1ms}; });
  EXPECT_EQ(pacer.CurrentMode(), FramePacer::Mode::SelfPaced);
  EXPECT_NEAR(RateOfLast(run, 60), 60.0, 0.5);
}

TEST(FramePacer, AnOddMissedRefreshDoesNotTurnTheDisplayDown) {
  FakePacerTime time;
  FramePacer pacer(time, 60);
  // Every fifth frame works too long and misses a refresh.
  RunFrames(pacer, time, VSync(16'666'667ns), 60,
            [](int i) { return i % 5 == 0 ? Duration{18ms} : Duration{2ms}; });
  EXPECT_EQ(pacer.CurrentMode(), FramePacer::Mode::DisplayPaced);
}

}  // namespace
}  // namespace vortan::platform
