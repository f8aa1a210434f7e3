// Writes a wave of the game in the web page's smaller encoding, at build time.
// Usage: webwaves adpcm|mulaw IN.wav OUT.wav   (IN: mono 16-bit PCM, as the game's waves are)
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "webwaves/WaveEncoding.h"

namespace {

// Reads `bytes` bytes little-endian by starting at the highest one and shifting down, so 44 AC 00
// 00 (hex) gives 0xAC44, or 44100. A read past the end makes `at()` throw, which `main` reports
// like the other errors.
std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
  return v;
}

struct Pcm {
  std::uint32_t rate = 0;
  std::vector<std::int16_t> samples;
};

// Walks the chunks after the 12-byte RIFF header, skipping unknown ones, and returns at the first
// data chunk that follows a valid format chunk.
Pcm ReadMono16(const std::vector<std::uint8_t>& riff) {
  if (riff.size() < 12 || std::string_view(reinterpret_cast<const char*>(riff.data()), 4) != "RIFF")
    throw std::runtime_error("not a RIFF WAVE");
  Pcm pcm;
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= riff.size();) {
    const std::string_view tag(reinterpret_cast<const char*>(riff.data() + at), 4);
    const std::uint32_t size = Le(riff, at + 4, 4);
    const std::size_t body = at + 8;
    // `body` is at most `riff.size()` here, so the subtraction can't wrap, whereas adding a huge
    // `size` to `body` could where `size_t` is 32 bits.
    if (size > riff.size() - body) throw std::runtime_error("a chunk runs past the end");
    if (tag == "fmt ") {
      if (Le(riff, body, 2) != 1 || Le(riff, body + 2, 2) != 1 || Le(riff, body + 14, 2) != 16)
        throw std::runtime_error("not mono 16-bit PCM");
      pcm.rate = Le(riff, body + 4, 4);
      haveFormat = true;
    } else if (tag == "data" && haveFormat) {
      // An odd last byte is dropped: a size of 5 gives two samples. The cast restores the sign,
      // 0xFFFF becoming -1.
      for (std::size_t i = 0; i + 1 < size; i += 2)
        pcm.samples.push_back(static_cast<std::int16_t>(Le(riff, body + i, 2)));
      return pcm;
    }
    // RIFF pads odd-sized chunks to an even length without counting the pad byte in `size`: a body
    // at 20 of size 5 puts the next chunk at 26.
    at = body + size + (size & 1);
  }
  throw std::runtime_error("no format and data chunks");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: webwaves adpcm|mulaw IN.wav OUT.wav\n");
    return 2;
  }
  const std::string_view encoding = argv[1];
  try {
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) throw std::runtime_error("cannot read it");
    const std::vector<std::uint8_t> riff{std::istreambuf_iterator<char>(in), {}};
    const Pcm pcm = ReadMono16(riff);
    std::vector<std::uint8_t> out;
    if (encoding == "adpcm") {
      // 1024-byte blocks, as encoders commonly choose for 44.1 kHz: 2041 samples each.
      out = vortan::webwaves::ImaAdpcmWave(pcm.samples, pcm.rate, 1024);
    } else if (encoding == "mulaw") {
      out = vortan::webwaves::MuLawWave(pcm.samples, pcm.rate);
    } else {
      throw std::runtime_error("no encoding named " + std::string(encoding));
    }
    // Opening truncates the file, so it waits until reading and encoding have succeeded; a bad
    // input leaves an earlier output as it was.
    std::ofstream file(argv[3], std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A failed open is caught here too, since the stream stays in its failed state through the
    // write.
    if (!file) throw std::runtime_error(std::string("cannot write ") + argv[3]);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "webwaves: %s: %s\n", argv[2], error.what());
    return 1;
  }
}
