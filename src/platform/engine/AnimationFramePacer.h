#pragma once

#include <chrono>

namespace vortan::platform {

// Decides, for each animation frame a web page gets, how many ticks it runs, so that the game
// ticks 60 times a second whatever the display's refresh: a 120 or 144 Hz display offers frames
// that come before the next tick's deadline, and those are skipped. The deadlines lie on a grid
// one period apart, as the native frame pacer's do, so the rate does not drift with the frames'
// jitter. A frame or two late (a busy machine, a 30 Hz display) runs the missed ticks at once;
// far behind (a background tab the browser throttles) starts a new grid, so the game just slows
// down rather than race through the lost time.
class AnimationFramePacer {
 public:
  using Duration = std::chrono::nanoseconds;

  explicit AnimationFramePacer(Duration period = Duration{std::chrono::seconds(1)} / 60);

  // An animation frame came at `now` (monotonic, any origin): the number of ticks to run in it,
  // 0 when it comes before the next deadline.
  int TicksDue(Duration now);

  Duration Period() const { return period_; }

  // A frame this much before its deadline counts as on time: the frames of a display that
  // refreshes at the tick rate come with some jitter around the deadlines.
  static constexpr int kEarlyDivisor = 4;  // a quarter of a period
  // Up to so many periods late (0.1 s), the missed ticks are run; later, a new grid starts. A busy
  // machine can hold a page's frames back by several periods; a throttled tab is a second apart.
  static constexpr int kCatchUpTicks = 6;

 private:
  Duration period_;
  bool started_ = false;
  Duration next_{};
};

}  // namespace vortan::platform
