#pragma once

#include "platform/engine/Clock.h"

namespace vortan::platform {

// The system's millisecond tick count since SDL started, wrapping at 2^32 like the clock it
// stands in for.
class SdlClock : public Clock {
 public:
  std::uint32_t Millis() override;
};

}  // namespace vortan::platform
