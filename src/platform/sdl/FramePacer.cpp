#include "platform/sdl/FramePacer.h"

#include <time.h>

#include <algorithm>

namespace vortan::platform {

namespace {

constexpr int kDefaultRefreshHz = 60;
// Intervals shorter than half a period mean that presenting did not wait for the display.
constexpr int kShortIntervalDivisor = 2;
// So many short intervals in a row while the display paced: it stopped (a hidden window).
constexpr int kShortRunLimit = 8;

}  // namespace

PacerTime::Duration SteadyPacerTime::Now() {
  return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
}

void SteadyPacerTime::SleepUntil(Duration deadline) {
  // An absolute sleep on the steady clock's own timer: no drift from computing a relative delay.
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(deadline);
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(seconds.count());
  ts.tv_nsec = static_cast<long>((deadline - seconds).count());
  clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr);
}

FramePacer::FramePacer(PacerTime& time, int refreshHz)
    : time_(time),
      period_(Duration{std::chrono::seconds(1)} / (refreshHz > 0 ? refreshHz : kDefaultRefreshHz)),
      mode_(time.CanWait() ? Mode::Measuring : Mode::CallerPaced) {}

void FramePacer::BeforePresent() {
  if (mode_ != Mode::SelfPaced) return;
  const Duration now = time_.Now();
  if (!scheduled_ || now - next_ > kCatchUpFrames * period_) {
    // The first frame, or far behind (a stall): start a new grid here rather than burst through
    // the missed deadlines. A frame or two late (a busy machine) are made up, so that the tick
    // rate, and with it the pace of play, holds.
    next_ = now;
    scheduled_ = true;
  } else {
    WaitUntil(next_);
  }
  next_ += period_;
}

void FramePacer::AfterPresent() {
  const Duration now = time_.Now();
  const Duration interval = now - lastReturn_;
  lastReturn_ = now;
  if (++presents_ <= kWarmUpFrames) return;
  if (mode_ == Mode::Measuring)
    Measure(interval);
  else if (mode_ == Mode::DisplayPaced)
    WatchDisplay(interval);
}

void FramePacer::Hold() {
  WaitUntil(time_.Now() + period_);
}

void FramePacer::Measure(Duration interval) {
  if (interval < period_ / kShortIntervalDivisor) {
    mode_ = Mode::SelfPaced;  // clearly unthrottled: no need to let more frames race
    return;
  }
  samples_[sampleCount_++] = interval;
  if (sampleCount_ < kSampleCount) return;
  // The median ignores the odd missed refresh or slow frame.
  auto middle = samples_.begin() + kSampleCount / 2;
  std::nth_element(samples_.begin(), middle, samples_.end());
  const Duration deviation = *middle > period_ ? *middle - period_ : period_ - *middle;
  mode_ = deviation * 50 <= period_ ? Mode::DisplayPaced : Mode::SelfPaced;
}

void FramePacer::WatchDisplay(Duration interval) {
  shortRun_ = interval < period_ / kShortIntervalDivisor ? shortRun_ + 1 : 0;
  if (shortRun_ >= kShortRunLimit) mode_ = Mode::SelfPaced;
}

void FramePacer::WaitUntil(Duration deadline) {
  // A sleep may end early (a signal); it is then taken up again.
  while (time_.Now() < deadline) time_.SleepUntil(deadline);
}

}  // namespace vortan::platform
