#include <algorithm>

#include "Art.h"
#include "Synth.h"

namespace artgen {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kEffectRate = 44100;

double Seconds(std::size_t i, double rate) {
  return double(i) / rate;
}

// A low thump: a sine falling in pitch under a fast-decaying envelope, starting at `start`.
void AddThump(Signal& s, double rate, double start, double fromHz, double toHz, double decay,
              double level) {
  double phase = 0;
  const auto first = static_cast<std::size_t>(start * rate);
  const auto length = static_cast<std::size_t>(decay * 8 * rate);
  for (std::size_t i = 0; i < length && first + i < s.size(); ++i) {
    const double t = Seconds(i, rate);
    const double f = toHz + (fromHz - toHz) * std::exp(-t / (decay * 0.6));
    phase += kTwoPi * f / rate;
    const double attack = std::min(1.0, t / 0.004);
    s[first + i] += level * attack * std::exp(-t / decay) * std::sin(phase);
  }
}

// The body of a blast: noise whose brightness and loudness both die away, over a rumble.
void AddBlast(Signal& s, Random& random, double start, double brightness, double decay,
              double level) {
  Biquad body = Biquad::LowPass(kEffectRate, 4000);
  Biquad rumble = Biquad::LowPass(kEffectRate, 110, 0.9);
  const auto first = static_cast<std::size_t>(start * kEffectRate);
  double brown = 0;
  for (std::size_t i = first; i < s.size(); ++i) {
    const double t = Seconds(i - first, kEffectRate);
    if (i % 64 == 0)
      body.Retune(Biquad::LowPass(kEffectRate, 140 + brightness * std::exp(-t / (decay * 0.45))));
    const double n = random.Signed();
    brown = 0.995 * brown + 0.05 * n;
    const double attack = std::min(1.0, t / 0.006);
    const double env = attack * std::exp(-t / decay);
    const double lowEnv = attack * std::exp(-t / (decay * 1.7));
    s[i] += level * (env * body.Run(n) + 1.6 * lowEnv * rumble.Run(brown));
  }
}

// Sparse crackles: short bright clicks that thin out over `span` seconds.
void AddCrackle(Signal& s, Random& random, double start, double span, int count, double level) {
  Biquad tone = Biquad::BandPass(kEffectRate, 1400, 1.6);
  Biquad soften = Biquad::LowPass(kEffectRate, 5000);
  Signal clicks(s.size());
  for (int k = 0; k < count; ++k) {
    const double t = start + span * std::pow(random.Unit(), 2.0);
    const auto at = static_cast<std::size_t>(t * kEffectRate);
    const double amp = level * random.Range(0.3, 1.0) * std::exp(-(t - start) / span * 2);
    const auto len = static_cast<std::size_t>(random.Range(0.001, 0.004) * kEffectRate);
    for (std::size_t i = 0; i < len && at + i < clicks.size(); ++i)
      clicks[at + i] += amp * random.Signed() * (1.0 - double(i) / double(len));
  }
  for (std::size_t i = 0; i < s.size(); ++i) s[i] += tone.Run(soften.Run(clicks[i]));
}

}  // namespace

std::vector<std::int16_t> MakeEngineLoop() {
  // Every partial turns a whole number of cycles in the loop, so the end runs on into the
  // start without a seam. The unit is half an engine revolution (about 15.4 Hz): the nine
  // cylinders fire nine times in it, the two propeller blades pass twice per revolution.
  constexpr std::size_t kLength = 845826 / 2;
  constexpr double kRate = 48000;
  constexpr long kHalfTurn = 136;  // cycles of the unit in the loop
  std::vector<double> sine(kLength);
  for (std::size_t i = 0; i < kLength; ++i)
    sine[i] = std::sin(kTwoPi * double(i) / double(kLength));
  Random random(0xE461E);
  Signal s(kLength, 0.0);
  const double wobbleDepth = 0.5 * double(kLength) / kTwoPi;  // a slow sway of the revs
  std::vector<double> sway(kLength);
  for (std::size_t t = 0; t < kLength; ++t)
    sway[t] = std::sin(kTwoPi * 3.0 * double(t) / double(kLength)) +
              0.5 * std::sin(kTwoPi * 7.0 * double(t) / double(kLength));
  for (long h = 1; h <= 110; ++h) {
    const double f = double(h * kHalfTurn) * kRate / double(kLength);
    double amp = 1.0 / std::pow(double(h), 0.7);
    if (h % 9 == 0) amp *= 3.2;                                  // firing
    if (h % 4 == 0) amp *= 1.5;                                  // propeller
    amp *= 1.0 + 1.4 * std::exp(-std::pow((f - 320) / 120, 2));  // exhaust resonance
    amp *= f > 1200 ? std::exp(-(f - 1200) / 400) : 1.0;
    const auto phase = static_cast<long>(random.Unit() * double(kLength));
    for (std::size_t t = 0; t < kLength; ++t) {
      const long offset = std::lround(double(h) * wobbleDepth * 0.03 * sway[t]);
      const long index =
          (h * kHalfTurn * static_cast<long>(t) + phase + offset) % static_cast<long>(kLength);
      s[t] += amp * sine[static_cast<std::size_t>((index + static_cast<long>(kLength)) %
                                                  static_cast<long>(kLength))];
    }
  }
  // The firing strokes themselves: one pop per cylinder firing, each a little louder or softer
  // and a little early or late, but the same on every pass of the loop. Filtered around the
  // loop twice, through the exhaust and the cowling, they give the engine its rough beat.
  {
    constexpr long kFirings = 9 * kHalfTurn;
    Signal pops(kLength, 0.0);
    for (long k = 0; k < kFirings; ++k) {
      const double at = (double(k) + random.Signed() * 0.06) * double(kLength) / double(kFirings);
      const double amp = random.Range(0.55, 1.0);
      const auto centre = static_cast<long>(at);
      for (long i = -60; i <= 60; ++i) {
        const double u = (double(centre + i) - at) / (0.0007 * kRate);
        const auto index = static_cast<std::size_t>((centre + i + static_cast<long>(kLength)) %
                                                    static_cast<long>(kLength));
        pops[index] += amp * std::exp(-u * u) * (u < 0 ? 1.0 : 0.6);
      }
    }
    Biquad exhaust = Biquad::BandPass(kRate, 300, 1.6);
    Biquad cowling = Biquad::LowPass(kRate, 1100, 0.8);
    Biquad lows = Biquad::HighPass(kRate, 40);
    Signal beat(kLength);
    for (int pass = 0; pass < 2; ++pass)
      for (std::size_t t = 0; t < kLength; ++t)
        beat[t] = lows.Run(cowling.Run(exhaust.Run(pops[t]) + 0.3 * pops[t]));
    double tonal = 0, rough = 0;
    for (std::size_t t = 0; t < kLength; ++t) {
      tonal += s[t] * s[t];
      rough += beat[t] * beat[t];
    }
    const double gain = 1.3 * std::sqrt(tonal / rough);
    for (std::size_t t = 0; t < kLength; ++t) s[t] = 0.6 * s[t] + gain * beat[t];
  }
  // Propeller wash: band-limited noise pulsing with each blade. The noise is filtered around
  // the loop twice so that the filter's state at the end matches the start.
  const Signal noise = Noise(random, kLength);
  Biquad band = Biquad::BandPass(kRate, 520, 0.8);
  Signal wash(kLength);
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t t = 0; t < kLength; ++t) wash[t] = band.Run(noise[t]);
  double rms = 0;
  for (double v : s) rms += v * v;
  rms = std::sqrt(rms / double(kLength));
  for (std::size_t t = 0; t < kLength; ++t) {
    const double blade =
        0.5 + 0.5 * std::cos(kTwoPi * double(4 * kHalfTurn) * double(t) / double(kLength));
    s[t] += rms * 1.6 * wash[t] * (0.35 + 0.65 * blade * blade);
  }
  return ToPcm16(s, 0.55);
}

std::vector<std::uint8_t> MakeBlip() {
  constexpr std::size_t kLength = 9981;
  constexpr double kRate = 11025;
  Signal s(kLength, 0.0);
  const double notes[2][3] = {{0.0, 660, 0.12}, {0.11, 990, 0.25}};
  for (const auto& n : notes) {
    const auto first = static_cast<std::size_t>(n[0] * kRate);
    for (std::size_t i = first; i < kLength; ++i) {
      const double t = Seconds(i - first, kRate);
      const double env = std::min(1.0, t / 0.005) * std::exp(-t / n[2]);
      s[i] += env * (std::sin(kTwoPi * n[1] * t) + 0.25 * std::sin(kTwoPi * 2 * n[1] * t));
    }
  }
  FadeOut(s, 400);
  const std::vector<std::int16_t> pcm = ToPcm16(s, 0.6);
  std::vector<std::uint8_t> out;
  out.reserve(pcm.size());
  for (std::int16_t v : pcm) out.push_back(static_cast<std::uint8_t>(128 + std::lround(v / 256.0)));
  return out;
}

std::vector<std::int16_t> MakeBombWhistle() {
  constexpr std::size_t kLength = 152990 / 2;
  Random random(0xB0B);
  Signal s(kLength, 0.0);
  Biquad air = Biquad::BandPass(kEffectRate, 1500, 4);
  double phase = 0;
  const double duration = Seconds(kLength, kEffectRate);
  for (std::size_t i = 0; i < kLength; ++i) {
    const double t = Seconds(i, kEffectRate);
    const double f = 1850 * std::pow(0.34, t / duration) * (1 + 0.004 * std::sin(kTwoPi * 5.5 * t));
    phase += kTwoPi * f / kEffectRate;
    if (i % 32 == 0) air.Retune(Biquad::BandPass(kEffectRate, f, 4));
    const double env = std::min(1.0, t / 0.12) * (1.0 - 0.55 * t / duration);
    s[i] = env * (std::sin(phase) + 0.12 * std::sin(2 * phase) + 2.2 * air.Run(random.Signed()));
  }
  FadeOut(s, static_cast<std::size_t>(0.3 * kEffectRate));
  return ToPcm16(s, 0.6);
}

std::vector<std::int16_t> MakeExplosion() {
  constexpr std::size_t kLength = 357376 / 2;
  Random random(0xE8B1);
  Signal s(kLength, 0.0);
  AddThump(s, kEffectRate, 0.0, 110, 34, 0.32, 1.3);
  AddBlast(s, random, 0.0, 3800, 0.75, 1.0);
  AddCrackle(s, random, 0.05, 1.4, 70, 1.6);
  FadeOut(s, static_cast<std::size_t>(0.4 * kEffectRate));
  return ToPcm16(s, 0.9);
}

std::vector<std::int16_t> MakeLoading() {
  // A bomb winched up into its rack: ratchet clicks speeding up, the clunk of the latch and a
  // short ring of the metal.
  constexpr std::size_t kLength = 297472 / 2;
  Random random(0x10AD);
  Signal clicks(kLength, 0.0);
  double t = 0.1;
  for (int k = 0; k < 16; ++k) {
    const auto at = static_cast<std::size_t>(t * kEffectRate);
    for (std::size_t i = 0; i < 180; ++i)
      clicks[at + i] += random.Signed() * std::exp(-double(i) / 30);
    t += 0.16 * std::pow(0.93, k);
  }
  Signal s(kLength, 0.0);
  Biquad click = Biquad::BandPass(kEffectRate, 3200, 2);
  for (std::size_t i = 0; i < kLength; ++i) s[i] = 0.8 * click.Run(clicks[i]);
  const double latch = t + 0.25;
  const double partials[][3] = {
      {182, 0.5, 1.0}, {415, 0.35, 0.6}, {768, 0.22, 0.5}, {1290, 0.12, 0.35}};
  for (const auto& p : partials)
    for (std::size_t i = static_cast<std::size_t>(latch * kEffectRate); i < kLength; ++i) {
      const double u = Seconds(i, kEffectRate) - latch;
      s[i] += p[2] * 0.5 * std::exp(-u / p[1]) * std::sin(kTwoPi * p[0] * u);
    }
  AddThump(s, kEffectRate, latch, 140, 60, 0.06, 0.8);
  FadeOut(s, static_cast<std::size_t>(0.2 * kEffectRate));
  return ToPcm16(s, 0.6);
}

std::vector<std::int16_t> MakeTouchdown() {
  constexpr std::size_t kLength = 532002 / 2;
  Random random(0x70D);
  Signal s(kLength, 0.0);
  // Wheels meet the ground, bounce once and settle.
  AddThump(s, kEffectRate, 0.02, 95, 42, 0.09, 1.0);
  AddThump(s, kEffectRate, 0.42, 80, 40, 0.07, 0.55);
  {
    Biquad squeal = Biquad::BandPass(kEffectRate, 1150, 6);
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.35 * kEffectRate); ++i) {
      const double t = Seconds(i, kEffectRate);
      s[i + 800] += 1.8 * std::exp(-t / 0.08) * squeal.Run(random.Signed());
    }
  }
  // The roll: tyre rumble over the field and the engine idling down with the speed.
  const double stop = 5.5;
  Biquad rumble = Biquad::LowPass(kEffectRate, 260, 0.9);
  Biquad bumps = Biquad::LowPass(kEffectRate, 7);
  double phase = 0;
  for (std::size_t i = 0; i < kLength; ++i) {
    const double t = Seconds(i, kEffectRate);
    const double speed = std::pow(std::max(0.0, 1.0 - t / stop), 1.3);
    const double bump = 1.0 + 6.0 * bumps.Run(random.Signed());
    s[i] += 0.9 * speed * std::min(1.0, t / 0.05) * bump * rumble.Run(random.Signed());
    const double f = 46 * (0.5 + 0.5 * speed);
    phase += kTwoPi * f / kEffectRate;
    double engine = 0;
    for (int h = 1; h <= 12; ++h)
      engine += std::sin(h * phase + h * 1.7) / (h % 3 == 0 ? 1.2 : 2.5 * h);
    s[i] += 0.16 * std::pow(speed, 0.6) * engine;
  }
  FadeOut(s, static_cast<std::size_t>(0.5 * kEffectRate));
  return ToPcm16(s, 0.8);
}

std::vector<std::int16_t> MakePlaneExplosion() {
  constexpr std::size_t kLength = 311296 / 2;
  Random random(0xC2A5);
  Signal s(kLength, 0.0);
  // The crunch of the airframe: bright noise and ringing metal.
  {
    Biquad crunch = Biquad::BandPass(kEffectRate, 1700, 0.9);
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.6 * kEffectRate); ++i) {
      const double t = Seconds(i, kEffectRate);
      s[i] += 1.4 * std::exp(-t / 0.12) * crunch.Run(random.Signed());
    }
    const double ring[][2] = {{523, 0.5}, {1187, 0.35}, {1861, 0.25}, {2713, 0.18}};
    for (const auto& r : ring)
      for (std::size_t i = 0; i < kLength; ++i) {
        const double t = Seconds(i, kEffectRate);
        s[i] += 0.18 * std::exp(-t / r[1]) * std::sin(kTwoPi * r[0] * t + r[0]);
      }
  }
  AddThump(s, kEffectRate, 0.03, 120, 30, 0.42, 1.6);
  AddBlast(s, random, 0.03, 4500, 0.85, 1.25);
  AddCrackle(s, random, 0.2, 1.8, 110, 2.0);
  FadeOut(s, static_cast<std::size_t>(0.35 * kEffectRate));
  return ToPcm16(s, 0.92);
}

}  // namespace artgen
