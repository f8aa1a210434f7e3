#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace vortan::platform {

// How far apart presented frames went out, kept as a histogram of 10 µs bins so that a run of
// any length costs the same 20 KB. Nothing is kept, and recording costs one test, until Enable.
class FrameIntervals {
 public:
  using Duration = std::chrono::nanoseconds;

  static constexpr Duration kBinWidth = std::chrono::microseconds(10);
  // Intervals from here on share the last bin.
  static constexpr Duration kLongest = std::chrono::milliseconds(50);

  void Enable();
  bool Enabled() const { return !bins_.empty(); }
  // A frame presented at this moment of a monotonic clock.
  void Record(Duration presentedAt);

  std::uint64_t Count() const { return count_; }
  // The interval below which the given fraction (0 to 1) of the intervals lie, to one bin (the
  // bin's upper edge); zero when none were recorded.
  Duration Quantile(double fraction) const;
  Duration Longest() const { return longest_; }

 private:
  std::vector<std::uint32_t> bins_;
  std::uint64_t count_ = 0;
  Duration longest_{};
  bool started_ = false;
  Duration last_{};
};

}  // namespace vortan::platform
