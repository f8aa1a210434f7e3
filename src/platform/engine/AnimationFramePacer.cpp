#include "platform/engine/AnimationFramePacer.h"

namespace vortan::platform {

AnimationFramePacer::AnimationFramePacer(Duration period) : period_(period) {}

int AnimationFramePacer::TicksDue(Duration now) {
  if (!started_ || now - next_ > kCatchUpTicks * period_) {
    // The first frame, or far behind: the grid starts here.
    started_ = true;
    next_ = now + period_;
    return 1;
  }
  // A deadline a little ahead counts as passed: frames come with some jitter around them.
  const Duration reach = now + period_ / kEarlyDivisor;
  if (reach < next_) return 0;
  // Every deadline passed is a tick.
  const int due = 1 + static_cast<int>((reach - next_) / period_);
  next_ += due * period_;
  return due;
}

}  // namespace vortan::platform
