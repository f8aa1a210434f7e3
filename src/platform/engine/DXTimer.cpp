#include "platform/engine/DXTimer.h"

#include <algorithm>

namespace vortan::platform {

void TDXTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // A pause never turns into one large count: the next tick counts from this moment.
  if (enabled_) last_ = clock_.Millis();
}

void TDXTimer::DoIdle() {
  if (!enabled_) return;
  const std::uint32_t now = clock_.Millis();
  const std::uint32_t elapsed = now - last_;  // unsigned: the clock's wrap-around is harmless
  if (elapsed < interval_) return;
  last_ = now;
  const std::uint32_t count =
      std::max<std::uint32_t>(1, elapsed / std::max<std::uint32_t>(interval_, 1));
  if (OnTimer) OnTimer(count);
}

}  // namespace vortan::platform
