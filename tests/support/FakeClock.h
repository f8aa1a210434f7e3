#pragma once

#include "platform/engine/Clock.h"

namespace vortan {

// A clock that a test sets by hand.
struct FakeClock : platform::Clock {
  std::uint32_t now = 0;
  std::uint32_t Millis() override { return now; }
};

}  // namespace vortan
