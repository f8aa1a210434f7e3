#pragma once

#include <cstdint>

namespace vortan::platform {

// A millisecond clock that wraps around at 2^32, like the system's tick count.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint32_t Millis() = 0;
};

}  // namespace vortan::platform
