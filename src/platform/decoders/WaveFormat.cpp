/*
 * Finds the format and the sample data of a RIFF WAVE held in memory, and throws a PlatformError
 * when a check on them fails. ReadWaveFormat walks the chunks in file order, hands the format
 * chunk to ReadFormat and returns at the first data chunk, so nothing after that is looked at. The
 * format has to come before the data, because its block size decides whether the data's length is
 * whole. The samples themselves are not decoded here.
 */
#include "platform/decoders/WaveFormat.h"

#include <cstring>
#include <string>

#include "platform/engine/Error.h"

namespace vortan::platform {

namespace {

constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kPcmFormatBytes = 16;
constexpr std::uint32_t kPcm = 1;
constexpr std::uint32_t kMuLaw = 7;
constexpr std::uint32_t kImaAdpcm = 0x11;
// An IMA ADPCM format chunk goes on with the size of what follows and the samples a block holds.
constexpr std::size_t kImaAdpcmFormatBytes = 20;
// Far wider than the game's waves (11025 to 48000 a second), and narrow enough that converting
// to the output rate cannot blow a small wave up into a huge one.
constexpr std::uint32_t kLowestRate = 4000;
constexpr std::uint32_t kHighestRate = 192000;

// Builds the number from its highest byte down: 44 AC 00 00 gives 0xAC44, or 44100. Callers must
// first make sure that all the bytes read lie within b.
std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

// The tag's fifth character is the literal's closing zero, which is not compared.
bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char (&tag)[5]) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

[[noreturn]] void Bad(const std::string& what) {
  throw PlatformError("bad wave: " + what);
}

WaveFormat ReadFormat(std::span<const std::uint8_t> chunk) {
  if (chunk.size() < kPcmFormatBytes)
    Bad("format chunk of " + std::to_string(chunk.size()) + " bytes");
  const std::uint32_t tag = Le(chunk, 0, 2);
  const std::uint32_t channels = Le(chunk, 2, 2);
  const std::uint32_t rate = Le(chunk, 4, 4);
  const std::uint32_t byteRate = Le(chunk, 8, 4);
  const std::uint32_t blockAlign = Le(chunk, 12, 2);
  const std::uint32_t bits = Le(chunk, 14, 2);
  if (tag != kPcm && tag != kMuLaw && tag != kImaAdpcm)
    Bad("format " + std::to_string(tag) + " is not PCM, mu-law or IMA ADPCM");
  if (channels != 1 && channels != 2) Bad(std::to_string(channels) + " channels");
  if (rate < kLowestRate || rate > kHighestRate) Bad("rate of " + std::to_string(rate));
  WaveFormat format{WaveFormat::Encoding::Pcm, static_cast<int>(channels), static_cast<int>(rate),
                    static_cast<int>(bits),    static_cast<int>(byteRate), {}};
  if (tag == kImaAdpcm) {
    format.encoding = WaveFormat::Encoding::ImaAdpcm;
    if (bits != 4) Bad(std::to_string(bits) + " bits an IMA ADPCM sample");
    if (chunk.size() < kImaAdpcmFormatBytes)
      Bad("IMA ADPCM format chunk of " + std::to_string(chunk.size()) + " bytes");
    // A block: a 4-byte header a channel with its first sample, then 4 bits a sample.
    const std::uint32_t perBlock = Le(chunk, 18, 2);
    // The first test also keeps the subtraction below from wrapping under zero. A mono block of
    // 256 bytes must hold (256 - 4) * 2 + 1 = 505 samples.
    if (blockAlign <= 4 * channels || blockAlign % (4 * channels) != 0 ||
        perBlock != (blockAlign - 4 * channels) * 2 / channels + 1)
      Bad("IMA ADPCM blocks of " + std::to_string(blockAlign) + " bytes and " +
          std::to_string(perBlock) + " samples");
    // Multiplied in 64 bits, since a high rate times a large block overflows 32. The quotient is
    // rounded down: 22050 * 256 / 505 gives 11177.
    if (byteRate != static_cast<std::uint64_t>(rate) * blockAlign / perBlock)
      Bad("block size and byte rate do not match the format");
    return format;
  }
  if (tag == kMuLaw) {
    format.encoding = WaveFormat::Encoding::MuLaw;
    if (bits != 8) Bad(std::to_string(bits) + " bits a mu-law sample");
  } else if (bits != 8 && bits != 16) {
    Bad(std::to_string(bits) + " bits a sample");
  }
  // 16-bit stereo needs blocks of 4 bytes, and at 44100 a second a byte rate of 176400. A block
  // size of zero fails here, so ReadWaveFormat can divide by it.
  if (blockAlign != channels * bits / 8 || byteRate != rate * blockAlign)
    Bad("block size and byte rate do not match the format");
  return format;
}

}  // namespace

WaveFormat ReadWaveFormat(std::span<const std::uint8_t> riff) {
  if (riff.size() < 12 || !Tag(riff, 0, "RIFF") || !Tag(riff, 8, "WAVE")) Bad("not a RIFF WAVE");
  const std::size_t declared = Le(riff, 4, 4);
  // The declared size leaves out the first 8 bytes. Bytes beyond it are tolerated but not read.
  if (declared > riff.size() - kChunkHeader)
    Bad("RIFF size " + std::to_string(declared) + " runs past the end of its " +
        std::to_string(riff.size()) + " bytes");
  const std::size_t end = kChunkHeader + declared;

  WaveFormat format;
  std::size_t blockBytes = 0;  // a sample frame, or an ADPCM block
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + kChunkHeader <= end) {
    const std::size_t size = Le(riff, at + 4, 4);
    const std::size_t body = at + kChunkHeader;
    // The loop's condition keeps body within end, so this subtraction cannot wrap.
    if (size > end - body) Bad("chunk runs past the end of the wave");
    const auto chunk = riff.subspan(body, size);
    if (Tag(riff, at, "fmt ")) {
      if (haveFormat) Bad("two format chunks");
      format = ReadFormat(chunk);
      blockBytes = Le(chunk, 12, 2);
      haveFormat = true;
    } else if (Tag(riff, at, "data")) {
      if (!haveFormat) Bad("data before the format chunk");
      if (chunk.empty() || chunk.size() % blockBytes != 0)
        Bad("data of " + std::to_string(chunk.size()) + " bytes is no whole number of " +
            (format.encoding == WaveFormat::Encoding::ImaAdpcm ? "blocks" : "samples"));
      format.samples = chunk;
      return format;
    }
    at = body + size + (size & 1);  // chunks start on even offsets
  }
  Bad(haveFormat ? "no data chunk" : "no format chunk");
}

}  // namespace vortan::platform
