#include "platform/sdl/FrameIntervals.h"

#include <algorithm>
#include <cmath>

namespace vortan::platform {

void FrameIntervals::Enable() {
  if (Enabled()) return;
  bins_.assign(static_cast<std::size_t>(kLongest / kBinWidth) + 1, 0);
}

void FrameIntervals::Record(Duration presentedAt) {
  if (!Enabled()) return;
  if (started_) {
    const Duration interval = std::max(presentedAt - last_, Duration{});
    const auto bin = std::min(static_cast<std::size_t>(interval / kBinWidth), bins_.size() - 1);
    ++bins_[bin];
    ++count_;
    longest_ = std::max(longest_, interval);
  }
  started_ = true;
  last_ = presentedAt;
}

FrameIntervals::Duration FrameIntervals::Quantile(double fraction) const {
  if (count_ == 0) return {};
  // The smallest bin by which at least that share of the intervals have been counted.
  const auto wanted = std::max<std::uint64_t>(
      1, static_cast<std::uint64_t>(std::ceil(fraction * static_cast<double>(count_))));
  std::uint64_t seen = 0;
  for (std::size_t bin = 0; bin < bins_.size(); ++bin) {
    seen += bins_[bin];
    if (seen < wanted) continue;
    // The last bin holds every stall, however long: only the longest is known of them.
    if (bin + 1 == bins_.size()) break;
    return std::min(kBinWidth * static_cast<long>(bin + 1), longest_);
  }
  return longest_;
}

}  // namespace vortan::platform
