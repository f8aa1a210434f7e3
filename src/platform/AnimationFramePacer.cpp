#include "platform/AnimationFramePacer.h"

namespace vortan::platform {

AnimationFramePacer::AnimationFramePacer(Duration period) : period_(period) {}

int AnimationFramePacer::TicksDue(Duration now) {
  if (!started_ || now - next_ > kCatchUpTicks * period_) {
    // The first frame, or far behind: the grid starts here.
    started_ = true;
    next_ = now + period_;
    return 1;
  }
  if (now < next_ - period_ / kEarlyDivisor) return 0;
  // Every deadline passed by now is a tick; the frame's own deadline counts even when it came a
  // little early.
  const int due = now < next_ ? 1 : 1 + static_cast<int>((now - next_) / period_);
  next_ += due * period_;
  return due;
}

}  // namespace vortan::platform
