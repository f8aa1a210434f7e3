/*
 * Supplies building blocks for synthesised sound: coefficients for second-order filters, white
 * noise, fades and conversion to 16-bit samples. Signals are plain sequences of doubles; the fades
 * change them in place, and the conversion sets the final level, so earlier steps need not keep
 * within a range.
 */
#include "Synth.h"

#include <algorithm>

namespace artgen {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

}  // namespace

Biquad Biquad::LowPass(double rate, double cutoff, double q) {
  // Dividing by a0 scales the leading feedback coefficient to 1, so it is not stored. With rate
  // 8000, cutoff 2000 and q 0.5, w is a quarter turn and alpha 1, giving b values 0.25, 0.5, 0.25.
  // q must not be 0.
  const double w = kTwoPi * cutoff / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  const double a0 = 1 + alpha;
  Biquad f;
  f.b0_ = (1 - c) / 2 / a0;
  f.b1_ = (1 - c) / a0;
  f.b2_ = (1 - c) / 2 / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::HighPass(double rate, double cutoff, double q) {
  const double w = kTwoPi * cutoff / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  const double a0 = 1 + alpha;
  Biquad f;
  f.b0_ = (1 + c) / 2 / a0;
  f.b1_ = -(1 + c) / a0;
  f.b2_ = (1 + c) / 2 / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::BandPass(double rate, double centre, double q) {
  const double w = kTwoPi * centre / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  const double a0 = 1 + alpha;
  Biquad f;
  f.b0_ = alpha / a0;
  f.b1_ = 0;
  f.b2_ = -alpha / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Signal Noise(Random& random, std::size_t length) {
  Signal s(length);
  for (double& v : s) v = random.Signed();
  return s;
}

std::vector<std::int16_t> ToPcm16(const Signal& signal, double peak) {
  // Starting above zero avoids a division by zero for a silent or empty signal.
  double largest = 1e-9;
  for (double v : signal) largest = std::max(largest, std::abs(v));
  const double scale = peak * 32767.0 / largest;
  std::vector<std::int16_t> out;
  out.reserve(signal.size());
  for (double v : signal)
    out.push_back(static_cast<std::int16_t>(std::clamp(std::lround(v * scale), -32767L, 32767L)));
  return out;
}

void FadeIn(Signal& signal, std::size_t length) {
  length = std::min(length, signal.size());
  for (std::size_t i = 0; i < length; ++i) signal[i] *= double(i) / double(length);
}

void FadeOut(Signal& signal, std::size_t length) {
  length = std::min(length, signal.size());
  const std::size_t start = signal.size() - length;
  // The last sample becomes exactly 0: a length of 4 gives factors 0.75, 0.5, 0.25 and 0.
  for (std::size_t i = 0; i < length; ++i)
    signal[start + i] *= double(length - 1 - i) / double(length);
}

}  // namespace artgen
