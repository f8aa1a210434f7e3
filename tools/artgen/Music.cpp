#include <algorithm>
#include <string_view>

#include "Art.h"
#include "Synth.h"

namespace artgen {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kRate = 11025;
// 32 bars of four beats fill the loop exactly: a sixteenth note is 1257 samples (about 132
// beats a minute), so every bar starts on a whole sample and the loop closes on a downbeat.
constexpr std::size_t kLength = 1287168 / 2;
constexpr std::size_t kSixteenth = 1257;
constexpr int kBars = 32;
static_assert(kSixteenth * 16 * kBars == kLength);

// The tune in A minor: eight four-bar phrases, "note:sixteenths", with "r" for a rest.
constexpr std::string_view kMelody[kBars] = {
    "E5:4 A5:4 G5:2 E5:2 C5:4",
    "D5:3 C5:1 A4:4 C5:4 F5:4",
    "E5:4 G5:4 E5:2 C5:2 G4:4",
    "B4:2 D5:2 G5:6 F5:2 E5:2 D5:2",
    "E5:4 A5:4 B5:2 C6:2 B5:2 A5:2",
    "A5:3 G5:1 F5:4 C5:4 A4:4",
    "B4:2 C5:2 D5:2 E5:2 G#5:4 E5:4",
    "B5:12 r:4",
    "E5:4 A5:4 G5:2 E5:2 C5:4",
    "D5:3 C5:1 A4:4 C5:4 F5:4",
    "G5:4 C6:4 B5:2 A5:2 G5:4",
    "F5:2 E5:2 D5:4 B4:4 G4:4",
    "A4:2 C5:2 F5:4 E5:2 F5:2 A5:4",
    "G5:3 F5:1 E5:4 D5:4 B4:4",
    "C5:4 E5:4 A5:8",
    "A5:8 r:4 E5:2 G5:2",
    "F5:4 A5:4 D6:4 A5:4",
    "B5:3 A5:1 G5:4 D5:4 B4:4",
    "C5:2 E5:2 G5:4 C6:4 G5:4",
    "A5:6 G5:2 E5:4 C5:4",
    "D5:2 F5:2 A5:4 D6:3 C6:1 A5:4",
    "B5:4 G5:4 D5:2 E5:2 F5:4",
    "E5:2 F5:2 G#5:4 B5:4 D6:4",
    "C6:2 B5:2 G#5:4 E5:8",
    "A5:4 C6:4 A5:2 F5:2 C5:4",
    "B4:2 D5:2 G5:4 B5:4 D6:4",
    "E6:6 D6:2 B5:4 G5:4",
    "A5:4 E5:4 C5:4 A4:4",
    "F4:2 A4:2 C5:2 F5:2 A5:4 G5:2 F5:2",
    "G5:4 D5:4 B4:2 D5:2 G5:4",
    "G#4:2 B4:2 E5:2 G#5:2 B5:4 A5:2 G#5:2",
    "B5:4 G#5:2 E5:2 D5:2 C5:2 B4:4",
};

// The chord of each bar: root (MIDI note) and whether it is minor.
struct Chord {
  int root;
  bool minor;
};
constexpr Chord kAm{45, true}, kF{41, false}, kC{48, false}, kG{43, false}, kE{40, false},
    kDm{38, true}, kEm{40, true};
constexpr Chord kChords[kBars] = {kAm, kF, kC, kG,  kAm, kF,  kE, kE, kAm, kF,  kC,
                                  kG,  kF, kG, kAm, kAm, kDm, kG, kC, kAm, kDm, kG,
                                  kE,  kE, kF, kG,  kEm, kAm, kF, kG, kE,  kE};

double Frequency(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

int ParseNote(std::string_view name) {
  static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int note = kSteps[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++note;
    ++i;
  }
  const int octave = name[i] - '0';
  return 12 * (octave + 1) + note;
}

// Adds samples into the loop, wrapping past the end onto the start: a note that rings over
// the end of the last bar sounds on at the top of the first, so the loop has no seam.
void AddWrapped(Signal& out, std::size_t start, const Signal& note, double level) {
  for (std::size_t i = 0; i < note.size(); ++i) out[(start + i) % kLength] += level * note[i];
}

// A band-limited tone from harmonic amplitudes, under an envelope.
Signal Tone(double freq, std::size_t length, double (*harmonic)(int), double attack, double decay,
            double sustain, double release, double vibrato) {
  const std::size_t total = length + static_cast<std::size_t>(release * kRate);
  Signal s(total, 0.0);
  const int top = std::clamp(static_cast<int>(4800 / freq), 1, 40);
  double phase = 0;
  for (std::size_t i = 0; i < total; ++i) {
    const double t = double(i) / kRate;
    const double vib =
        vibrato * std::min(1.0, std::max(0.0, t - 0.12) * 4) * std::sin(kTwoPi * 5.2 * t);
    phase += kTwoPi * freq * (1 + vib) / kRate;
    double v = 0;
    for (int k = 1; k <= top; ++k) v += harmonic(k) * std::sin(k * phase);
    double env =
        t < attack ? t / attack : sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
    if (i >= length) env *= std::exp(-double(i - length) / (release * kRate / 4));
    s[i] = v * env;
  }
  return s;
}

double PulseHarmonic(int k) {
  return std::sin(std::numbers::pi * k * 0.3) / k;
}
double BassHarmonic(int k) {
  return k % 2 == 1 ? 1.0 / (k * k) + 0.3 / (k * k * k) : 0.15 / (k * k);
}
double PadHarmonic(int k) {
  return std::exp(-k / 3.0) / k;
}

void Drum(Signal& out, Random& random, std::size_t at, char kind) {
  Signal s;
  if (kind == 'k') {
    s.resize(static_cast<std::size_t>(0.25 * kRate));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double t = double(i) / kRate;
      phase += kTwoPi * (45 + 90 * std::exp(-t / 0.03)) / kRate;
      s[i] = std::exp(-t / 0.09) * std::sin(phase);
    }
    AddWrapped(out, at, s, 0.55);
  } else if (kind == 's') {
    s.resize(static_cast<std::size_t>(0.2 * kRate));
    Biquad band = Biquad::BandPass(kRate, 1900, 0.8);
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double t = double(i) / kRate;
      s[i] = std::exp(-t / 0.07) * (1.4 * band.Run(random.Signed()) +
                                    0.5 * std::exp(-t / 0.03) * std::sin(kTwoPi * 190 * t));
    }
    AddWrapped(out, at, s, 0.32);
  } else {
    s.resize(static_cast<std::size_t>(0.06 * kRate));
    Biquad high = Biquad::HighPass(kRate, 3800);
    for (std::size_t i = 0; i < s.size(); ++i)
      s[i] = std::exp(-double(i) / kRate / 0.018) * high.Run(random.Signed());
    AddWrapped(out, at, s, kind == 'H' ? 0.14 : 0.08);
  }
}

}  // namespace

std::vector<std::int16_t> MakeMenuMusic() {
  Signal lead(kLength, 0.0), bass(kLength, 0.0), pad(kLength, 0.0), drums(kLength, 0.0);
  Random random(0x3E5);
  for (int bar = 0; bar < kBars; ++bar) {
    const std::size_t barStart = static_cast<std::size_t>(bar) * 16 * kSixteenth;
    // Melody.
    std::size_t pos = 0;
    std::string_view line = kMelody[bar];
    while (!line.empty()) {
      const std::size_t space = line.find(' ');
      const std::string_view token = line.substr(0, space);
      line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
      const std::size_t colon = token.find(':');
      const int sixteenths = std::stoi(std::string(token.substr(colon + 1)));
      const std::size_t length = static_cast<std::size_t>(sixteenths) * kSixteenth;
      if (token[0] != 'r') {
        const double f = Frequency(ParseNote(token.substr(0, colon)));
        const Signal note = Tone(f, length - kSixteenth / 4, PulseHarmonic, 0.006, 0.09, 0.62, 0.06,
                                 sixteenths >= 6 ? 0.006 : 0.0);
        AddWrapped(lead, barStart + pos, note, 0.32);
      }
      pos += length;
    }
    // Bass: a root-and-fifth march in the first half, walking eighths in the bridge and a
    // pushed, syncopated figure in the last phrases.
    const Chord chord = kChords[bar];
    const int third = chord.minor ? 3 : 4;
    struct Step {
      int at, length, interval;
    };
    std::vector<Step> steps;
    if (bar < 16) {
      steps = {{0, 3, 0}, {4, 3, 7}, {8, 3, 0}, {12, 3, 7}};
      if (bar % 4 == 3) steps.back() = {12, 2, 12};
    } else if (bar < 24) {
      steps = {{0, 2, 0},  {2, 2, 0},  {4, 2, 7},      {6, 2, third},
               {8, 2, 12}, {10, 2, 7}, {12, 2, third}, {14, 2, 0}};
    } else {
      steps = {{0, 3, 0}, {3, 3, 0}, {6, 2, 7}, {8, 3, 12}, {11, 3, 7}, {14, 2, third}};
    }
    for (const Step& st : steps) {
      const Signal note = Tone(Frequency(chord.root + st.interval),
                               static_cast<std::size_t>(st.length) * kSixteenth - 120, BassHarmonic,
                               0.004, 0.18, 0.45, 0.04, 0.0);
      AddWrapped(bass, barStart + static_cast<std::size_t>(st.at) * kSixteenth, note, 0.5);
    }
    // Off-beat chord stabs.
    for (int beat = 0; beat < 4; ++beat) {
      const std::size_t at = barStart + static_cast<std::size_t>(beat * 4 + 2) * kSixteenth;
      for (int interval : {12, 12 + third, 19}) {
        const Signal note = Tone(Frequency(chord.root + interval), kSixteenth * 3 / 2, PadHarmonic,
                                 0.004, 0.06, 0.3, 0.05, 0.0);
        AddWrapped(pad, at, note, 0.09);
      }
    }
    // Drums: kick on one and three, snare on two and four, hats on the eighths, and a snare
    // roll into the next phrase at every eighth bar.
    for (int step = 0; step < 16; ++step) {
      const std::size_t at = barStart + static_cast<std::size_t>(step) * kSixteenth;
      const bool fill = bar % 8 == 7 && step >= 12;
      if (step == 0 || step == 8 || (bar >= 16 && step == 10)) Drum(drums, random, at, 'k');
      if (fill || step == 4 || step == 12) Drum(drums, random, at, 's');
      if (!fill && step % 2 == 0) Drum(drums, random, at, step % 4 == 2 ? 'H' : 'h');
    }
  }
  // A short echo on the lead, wrapped around like the notes.
  constexpr std::size_t kEcho = 3 * kSixteenth;
  Signal mix(kLength, 0.0);
  for (std::size_t i = 0; i < kLength; ++i) {
    const double echo = 0.28 * lead[(i + kLength - kEcho) % kLength] +
                        0.1 * lead[(i + 2 * kLength - 2 * kEcho) % kLength];
    mix[i] = lead[i] + echo + bass[i] + pad[i] + drums[i];
  }
  return ToPcm16(mix, 0.8);
}

}  // namespace artgen
