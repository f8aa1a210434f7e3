#pragma once

#include <cstdint>

namespace vortan::platform {

// The run-time library's pseudo-random generator, reproduced exactly: a 32-bit linear
// congruential seed that starts at 0 and is never seeded from the clock.
class TRandom {
 public:
  // A whole number from 0 to n - 1: the upper 32 bits of the new seed times n.
  std::uint32_t Next(std::uint32_t n) {
    seed_ = seed_ * 134775813u + 1u;
    return static_cast<std::uint32_t>((std::uint64_t{seed_} * n) >> 32);
  }
  std::uint32_t Seed() const { return seed_; }

 private:
  std::uint32_t seed_ = 0;
};

}  // namespace vortan::platform
