#include "platform/decoders/WaveFormat.h"

#include <cstring>
#include <string>

#include "platform/engine/Error.h"

namespace vortan::platform {

namespace {

constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kPcmFormatBytes = 16;
constexpr std::uint32_t kPcm = 1;
// Far wider than the game's waves (11025 to 48000 a second), and narrow enough that converting
// to the output rate cannot blow a small wave up into a huge one.
constexpr std::uint32_t kLowestRate = 4000;
constexpr std::uint32_t kHighestRate = 192000;

std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char (&tag)[5]) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

[[noreturn]] void Bad(const std::string& what) {
  throw PlatformError("bad wave: " + what);
}

WaveFormat ReadPcmFormat(std::span<const std::uint8_t> chunk) {
  if (chunk.size() < kPcmFormatBytes)
    Bad("format chunk of " + std::to_string(chunk.size()) + " bytes");
  const std::uint32_t tag = Le(chunk, 0, 2);
  const std::uint32_t channels = Le(chunk, 2, 2);
  const std::uint32_t rate = Le(chunk, 4, 4);
  const std::uint32_t byteRate = Le(chunk, 8, 4);
  const std::uint32_t blockAlign = Le(chunk, 12, 2);
  const std::uint32_t bits = Le(chunk, 14, 2);
  if (tag != kPcm) Bad("format " + std::to_string(tag) + " is not PCM");
  if (channels != 1 && channels != 2) Bad(std::to_string(channels) + " channels");
  if (bits != 8 && bits != 16) Bad(std::to_string(bits) + " bits a sample");
  if (rate < kLowestRate || rate > kHighestRate) Bad("rate of " + std::to_string(rate));
  if (blockAlign != channels * bits / 8 || byteRate != rate * blockAlign)
    Bad("block size and byte rate do not match the format");
  return {static_cast<int>(channels), static_cast<int>(rate), static_cast<int>(bits), {}};
}

}  // namespace

WaveFormat ReadWaveFormat(std::span<const std::uint8_t> riff) {
  if (riff.size() < 12 || !Tag(riff, 0, "RIFF") || !Tag(riff, 8, "WAVE")) Bad("not a RIFF WAVE");
  const std::size_t declared = Le(riff, 4, 4);
  if (declared > riff.size() - kChunkHeader)
    Bad("RIFF size " + std::to_string(declared) + " runs past the end of its " +
        std::to_string(riff.size()) + " bytes");
  const std::size_t end = kChunkHeader + declared;

  WaveFormat format;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + kChunkHeader <= end) {
    const std::size_t size = Le(riff, at + 4, 4);
    const std::size_t body = at + kChunkHeader;
    if (size > end - body) Bad("chunk runs past the end of the wave");
    const auto chunk = riff.subspan(body, size);
    if (Tag(riff, at, "fmt ")) {
      if (haveFormat) Bad("two format chunks");
      format = ReadPcmFormat(chunk);
      haveFormat = true;
    } else if (Tag(riff, at, "data")) {
      if (!haveFormat) Bad("data before the format chunk");
      const auto block = static_cast<std::size_t>(format.channels * format.bits / 8);
      if (chunk.empty() || chunk.size() % block != 0)
        Bad("data of " + std::to_string(chunk.size()) + " bytes is no whole number of samples");
      format.samples = chunk;
      return format;
    }
    at = body + size + (size & 1);  // chunks start on even offsets
  }
  Bad(haveFormat ? "no data chunk" : "no format chunk");
}

}  // namespace vortan::platform
