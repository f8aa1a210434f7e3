#pragma once

#include <cmath>
#include <cstdint>

namespace artgen {

// Smooth value noise on an integer lattice, from a fixed hash: the same field on every run.
class ValueNoise {
 public:
  explicit ValueNoise(std::uint32_t seed) : seed_(seed) {}

  // In [0, 1].
  double At(double x, double y) const {
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
    const double tx = Smooth(x - fx), ty = Smooth(y - fy);
    const double a = Lattice(ix, iy), b = Lattice(ix + 1, iy);
    const double c = Lattice(ix, iy + 1), d = Lattice(ix + 1, iy + 1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
  }

  // Fractal sum of `octaves` layers, each twice as fine and half as strong; in [0, 1].
  double Fractal(double x, double y, int octaves) const {
    double sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
      sum += weight * At(x, y);
      total += weight;
      weight *= 0.5;
      x = x * 2 + 17.3;
      y = y * 2 + 5.1;
    }
    return sum / total;
  }

 private:
  static double Smooth(double t) { return t * t * (3 - 2 * t); }

  double Lattice(std::int32_t x, std::int32_t y) const {
    std::uint32_t h = seed_ ^ (static_cast<std::uint32_t>(x) * 0x27D4EB2Du) ^
                      (static_cast<std::uint32_t>(y) * 0x165667B1u);
    h ^= h >> 15;
    h *= 0x85EBCA77u;
    h ^= h >> 13;
    h *= 0xC2B2AE3Du;
    h ^= h >> 16;
    return double(h & 0xFFFFFFu) / double(0xFFFFFF);
  }

  std::uint32_t seed_;
};

}  // namespace artgen
