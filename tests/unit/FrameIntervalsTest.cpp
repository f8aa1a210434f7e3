#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/sdl/FrameIntervals.h"

namespace vortan::platform {
namespace {

using namespace std::chrono_literals;
using Duration = FrameIntervals::Duration;

// Records frames presented after the given intervals, starting at an arbitrary moment.
FrameIntervals Presented(const std::vector<Duration>& intervals) {
  FrameIntervals log;
  log.Enable();
  Duration at = 5s;
  log.Record(at);
  for (Duration interval : intervals) log.Record(at += interval);
  return log;
}

TEST(FrameIntervalsTest, KeepsNothingUntilEnabled) {
  FrameIntervals log;
  log.Record(1s);
  log.Record(2s);
  EXPECT_FALSE(log.Enabled());
  EXPECT_EQ(log.Count(), 0u);
  EXPECT_EQ(log.Quantile(0.5), Duration{});
}

TEST(FrameIntervalsTest, TheFirstFrameStartsTheCount) {
  EXPECT_EQ(Presented({}).Count(), 0u);
  EXPECT_EQ(Presented({16ms, 17ms}).Count(), 2u);
}

TEST(FrameIntervalsTest, QuantilesToOneBin) {
  // 98 steady frames, one late and one very late: the median is the steady period, the 99th
  // percentile the late one, and the longest is kept exactly.
  std::vector<Duration> intervals(98, 16'667us);
  intervals.push_back(18'300us);
  intervals.push_back(40'000us);
  const FrameIntervals log = Presented(intervals);

  struct Case {
    double fraction;
    Duration low, high;  // the bin's upper edge lies in (low, high]
  };
  const Case cases[] = {
      {0.5, 16'667us, 16'670us},
      {0.98, 16'667us, 16'670us},
      {0.99, 18'300us, 18'310us},
      {1.0, 39'999us, 40'000us},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fraction);
    EXPECT_GT(log.Quantile(c.fraction), c.low);
    EXPECT_LE(log.Quantile(c.fraction), c.high);
  }
  EXPECT_EQ(log.Longest(), 40ms);
}

TEST(FrameIntervalsTest, StallsBeyondTheLastBinAreCountedAtTheirLength) {
  const FrameIntervals log = Presented({16ms, 2s});
  EXPECT_EQ(log.Count(), 2u);
  EXPECT_EQ(log.Quantile(1.0), 2s);
  EXPECT_EQ(log.Longest(), 2s);
}

}  // namespace
}  // namespace vortan::platform
