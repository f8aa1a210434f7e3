#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "Random.h"

namespace artgen {

using Signal = std::vector<double>;

// A biquad section (the usual cookbook forms), run sample by sample.
class Biquad {
 public:
  static Biquad LowPass(double rate, double cutoff, double q = 0.707);
  static Biquad HighPass(double rate, double cutoff, double q = 0.707);
  static Biquad BandPass(double rate, double centre, double q);

  double Run(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }
  // Retunes without dropping the state, for sweeping filters.
  void Retune(const Biquad& other) {
    b0_ = other.b0_;
    b1_ = other.b1_;
    b2_ = other.b2_;
    a1_ = other.a1_;
    a2_ = other.a2_;
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// White noise in [-1, 1).
Signal Noise(Random& random, std::size_t length);

// Scales the signal so that its largest magnitude is `peak` (of full scale), then rounds.
std::vector<std::int16_t> ToPcm16(const Signal& signal, double peak);

// Linear fades at the ends, in samples.
void FadeIn(Signal& signal, std::size_t length);
void FadeOut(Signal& signal, std::size_t length);

}  // namespace artgen
