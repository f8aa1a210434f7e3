/*
 * Runs TDXTimer on a fake clock, so no test waits for real time. The tests set clock.now, enable
 * the timer and call DoIdle, then compare the tick lengths collected through OnTimer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/DXTimer.h"
#include "support/FakeClock.h"

namespace vortan::platform {
namespace {

struct TimerFixture : ::testing::Test {
  FakeClock clock;
  TDXTimer timer{clock};
  std::vector<std::uint32_t> ticks;
  void SetUp() override {
    timer.OnTimer = [this](std::uint32_t n) { ticks.push_back(n); };
  }
};

TEST_F(TimerFixture, CountsMillisecondsSinceThePreviousTickAtLeastOne) {
  clock.now = 1000;
  timer.SetEnabled(true);
  clock.now += 17;
  timer.DoIdle();
  timer.DoIdle();     // same millisecond
  clock.now += 2000;  // the loop stalled
  timer.DoIdle();
  EXPECT_EQ(ticks, (std::vector<std::uint32_t>{17, 1, 2000}));
}

TEST_F(TimerFixture, WrapsAroundTheClock) {
  clock.now = 0xFFFFFFF0u;
  timer.SetEnabled(true);
  // Unsigned 32-bit subtraction gives 0x10 - 0xFFFFFFF0 = 0x20, so the wrap needs no special case.
  clock.now = 0x10;  // 32 ms later, past the wrap
  timer.DoIdle();
  EXPECT_EQ(ticks, (std::vector<std::uint32_t>{32}));
}

TEST_F(TimerFixture, EnablingCountsFromThatMomentAndDisabledTimerNeverTicks) {
  clock.now = 5;
  timer.SetEnabled(true);
  timer.SetEnabled(false);
  clock.now = 10005;
  timer.DoIdle();
  EXPECT_TRUE(ticks.empty());
  // Takes a new reference at 10005; one kept from 5 would make the tick below 10003.
  timer.SetEnabled(true);
  timer.SetEnabled(true);  // already enabled: the reference stays
  clock.now += 3;
  timer.DoIdle();
  EXPECT_EQ(ticks, (std::vector<std::uint32_t>{3}));
}

}  // namespace
}  // namespace vortan::platform
