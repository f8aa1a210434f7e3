/*
 * Packs mono 16-bit samples into complete WAVE files in two smaller forms: IMA ADPCM with four
 * bits a sample, and mu-law with eight. Both paths code the samples, let Riff write the header and
 * format chunk, and finish with AddData, which also fills in the file size that Riff left at zero.
 * ADPCM depends on order, since ImaEncoder carries its prediction and step from sample to sample,
 * and its step from block to block. Mu-law codes each sample by itself. Empty input throws.
 */
#include "webwaves/WaveEncoding.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vortan::webwaves {

namespace {

constexpr std::uint16_t kMuLawTag = 7;
constexpr std::uint16_t kImaAdpcmTag = 0x11;

constexpr std::int16_t kSteps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by a code's three magnitude bits: small differences shrink the step slowly, large ones
// enlarge it quickly.
constexpr int kIndexChange[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Tag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The RIFF header, the format chunk with `extra` bytes after its 16 and the chunks that follow.
std::vector<std::uint8_t> Riff(std::uint16_t formatTag, std::uint32_t rate, std::uint32_t byteRate,
                               std::uint16_t blockAlign, std::uint16_t bits,
                               std::span<const std::uint8_t> extra) {
  std::vector<std::uint8_t> out;
  Tag(out, "RIFF");
  Put(out, 0, 4);  // the size, once the whole is known
  Tag(out, "WAVE");
  Tag(out, "fmt ");
  // The chunk size includes the extra bytes: 16 for mu-law, 16 + 4 = 20 for ADPCM.
  Put(out, static_cast<std::uint32_t>(16 + extra.size()), 4);
  Put(out, formatTag, 2);
  Put(out, 1, 2);  // mono
  Put(out, rate, 4);
  Put(out, byteRate, 4);
  Put(out, blockAlign, 2);
  Put(out, bits, 2);
  out.insert(out.end(), extra.begin(), extra.end());
  return out;
}

// Has to come last, because the RIFF size is taken from the length reached here and would miss
// later chunks. The vector has to start with Riff's header, whose bytes 4 to 7 are overwritten.
void AddData(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> data) {
  Tag(out, "data");
  Put(out, static_cast<std::uint32_t>(data.size()), 4);
  out.insert(out.end(), data.begin(), data.end());
  // The pad byte is left out of the data chunk's size above but counted in the RIFF size below.
  if (data.size() % 2) out.push_back(0);
  const auto riffSize = static_cast<std::uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>(riffSize >> (8 * i));
}

// The encoder keeps the decoder's own state, so that each code corrects the decoder's error so far.
class ImaEncoder {
 public:
  // Codes the distance from the prediction as a sign bit and three magnitude bits. From a fresh
  // state the step is 7; sample 10 takes bit 4 (3 left), then bit 2 (0 left), giving code 6. The
  // prediction becomes 0 + 7 + 3 = 10 and the index rises by 6.
  std::uint8_t Code(std::int16_t sample) {
    const int step = kSteps[index_];
    int difference = sample - predicted_;
    std::uint8_t code = 0;
    if (difference < 0) {
      code = 8;
      difference = -difference;
    }
    // The decoder adds step/8 plus step, step/2 and step/4 for the three bits.
    int delta = step >> 3;
    if (difference >= step) {
      code |= 4;
      difference -= step;
      delta += step;
    }
    if (difference >= step >> 1) {
      code |= 2;
      difference -= step >> 1;
      delta += step >> 1;
    }
    if (difference >= step >> 2) {
      code |= 1;
      delta += step >> 2;
    }
    // The prediction moves by the rounded delta a decoder would compute, not to the true sample.
    // Both clamps have to match the decoder's, or the two would drift apart.
    predicted_ = std::clamp(predicted_ + (code & 8 ? -delta : delta), -32768, 32767);
    index_ = std::clamp(index_ + kIndexChange[code & 7], 0, 88);
    return code;
  }

  // A block starts from a sample given whole, with the step the encoder has reached.
  void Restart(std::int16_t sample) { predicted_ = sample; }
  int Index() const { return index_; }

 private:
  int predicted_ = 0;
  int index_ = 0;
};

}  // namespace

std::vector<std::uint8_t> ImaAdpcmWave(std::span<const std::int16_t> samples, std::uint32_t rate,
                                       std::uint32_t blockBytes) {
  // The size has to fit the format chunk's 16-bit field. The smallest block, 8 bytes, holds a
  // header and eight codes, so nine samples.
  if (blockBytes < 8 || blockBytes % 4 != 0 || blockBytes > 0xFFFF)
    throw std::invalid_argument("IMA ADPCM blocks of " + std::to_string(blockBytes) + " bytes");
  if (samples.empty()) throw std::invalid_argument("no samples");
  // A block: its first sample whole in a 4-byte header, then two samples a byte.
  const std::uint32_t perBlock = (blockBytes - 4) * 2 + 1;
  // Rounds up to whole blocks. Blocks of 256 bytes hold 252 * 2 + 1 = 505 samples, so 1000 samples
  // need two.
  const std::size_t blocks = (samples.size() + perBlock - 1) / perBlock;

  std::vector<std::uint8_t> data;
  data.reserve(blocks * blockBytes);
  ImaEncoder encoder;
  // Positions past the end read as silence, so the last block is always full.
  auto at = [&](std::size_t i) { return i < samples.size() ? samples[i] : std::int16_t{0}; };
  for (std::size_t block = 0; block < blocks; ++block) {
    const std::size_t first = block * perBlock;
    // The prediction starts at the very sample stored in the header, and the step index goes
    // beside it, so a decoder can begin at any block.
    encoder.Restart(at(first));
    Put(data, static_cast<std::uint16_t>(at(first)), 2);
    data.push_back(static_cast<std::uint8_t>(encoder.Index()));
    data.push_back(0);
    // The earlier sample of each pair in the low four bits.
    for (std::size_t i = first + 1; i < first + perBlock; i += 2) {
      // The two calls have to stay in this order, since each one changes the encoder's state. A
      // block has an even number of samples after its first, so pairs are complete.
      const std::uint8_t low = encoder.Code(at(i));
      const std::uint8_t high = encoder.Code(at(i + 1));
      data.push_back(static_cast<std::uint8_t>(low | high << 4));
    }
  }

  std::vector<std::uint8_t> extra;
  Put(extra, 2, 2);  // two more bytes follow
  Put(extra, perBlock, 2);
  // The product is taken in 64 bits, as rate times block size can pass 32. At 44100 with 256-byte
  // blocks the result is 22355 bytes a second.
  const auto byteRate =
      static_cast<std::uint32_t>(static_cast<std::uint64_t>(rate) * blockBytes / perBlock);
  std::vector<std::uint8_t> out =
      Riff(kImaAdpcmTag, rate, byteRate, static_cast<std::uint16_t>(blockBytes), 4, extra);
  // The samples without the silence that fills out the last block.
  Tag(out, "fact");
  Put(out, 4, 4);
  Put(out, static_cast<std::uint32_t>(samples.size()), 4);
  AddData(out, data);
  return out;
}

// Stores a sign, a 3-bit exponent and a 4-bit mantissa, all inverted. Sample 1000 becomes 1132
// with the bias; its top bit is 1024, so the exponent is 3, the mantissa (1132 >> 6) & 15 = 1, and
// the code ~0x31 = 0xCE.
std::uint8_t MuLaw(std::int16_t sample) {
  constexpr int kBias = 0x84;
  constexpr int kClip = 32635;
  // Held in an int, so that -32768 can be negated.
  int magnitude = sample;
  std::uint8_t sign = 0;
  if (magnitude < 0) {
    magnitude = -magnitude;
    sign = 0x80;
  }
  // The clip keeps the biased value at 32635 + 132 = 32767 at most, within the highest mask's
  // range.
  magnitude = std::min(magnitude, kClip) + kBias;
  int exponent = 7;
  for (int mask = 0x4000; exponent > 0 && !(magnitude & mask); mask >>= 1) --exponent;
  const int mantissa = (magnitude >> (exponent + 3)) & 0x0F;
  return static_cast<std::uint8_t>(~(sign | exponent << 4 | mantissa));
}

// Undoes MuLaw up to rounding: 0xCE inverts to 0x31, giving (8 + 132) << 3 = 1120, less the bias
// 988, where 1000 went in.
std::int16_t FromMuLaw(std::uint8_t code) {
  code = static_cast<std::uint8_t>(~code);
  const int exponent = (code >> 4) & 7;
  const int magnitude = (((code & 0x0F) << 3) + 0x84) << exponent;
  return static_cast<std::int16_t>(code & 0x80 ? 0x84 - magnitude : magnitude - 0x84);
}

std::vector<std::uint8_t> MuLawWave(std::span<const std::int16_t> samples, std::uint32_t rate) {
  if (samples.empty()) throw std::invalid_argument("no samples");
  std::vector<std::uint8_t> data(samples.size());
  std::transform(samples.begin(), samples.end(), data.begin(), MuLaw);
  // At one byte a sample, the byte rate equals the sample rate and a block is one byte.
  std::vector<std::uint8_t> out = Riff(kMuLawTag, rate, rate, 1, 8, {});
  AddData(out, data);
  return out;
}

}  // namespace vortan::webwaves
