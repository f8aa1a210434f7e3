#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Clock.h"

namespace vortan::platform {

// The idle-driven frame timer: the event loop calls DoIdle whenever its queue is empty and the
// timer is enabled; each call hands the milliseconds since the previous one to OnTimer.
class TDXTimer {
 public:
  explicit TDXTimer(Clock& clock) : clock_(clock) {}

  std::function<void(std::uint32_t lagCount)> OnTimer;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  std::uint32_t Interval() const { return interval_; }
  void SetInterval(std::uint32_t interval) { interval_ = interval; }

  void DoIdle();

 private:
  Clock& clock_;
  bool enabled_ = false;
  std::uint32_t interval_ = 0;
  std::uint32_t last_ = 0;
};

}  // namespace vortan::platform
