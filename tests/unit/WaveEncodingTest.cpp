// The web page's smaller waves: what our encoder writes, our wave check lets by and SDL decodes
// back to the sound it was made from.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "platform/decoders/WaveFormat.h"
#include "platform/engine/Error.h"
#include "platform/sdl/SdlMixerDevice.h"
#include "support/Waves.h"
#include "webwaves/WaveEncoding.h"

namespace vortan {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Encoding = platform::WaveFormat::Encoding;

// A tone that swells and fades, so that the encoder's step has to follow it up and down.
std::vector<std::int16_t> Tone(std::size_t count, double hz = 440, std::uint32_t rate = 44100) {
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double swell =
        std::sin(std::numbers::pi * static_cast<double>(i) / static_cast<double>(count));
    samples[i] = static_cast<std::int16_t>(20000 * swell * std::sin(2 * std::numbers::pi * hz * t));
  }
  return samples;
}

// SDL's own decoding of a wave, as 16-bit samples.
std::vector<std::int16_t> DecodedBySdl(const Bytes& riff) {
  SDL_AudioSpec decoded{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(riff.data(), static_cast<int>(riff.size()));
  if (!SDL_LoadWAV_RW(rw, 1, &decoded, &buffer, &length)) {
    ADD_FAILURE() << SDL_GetError();
    return {};
  }
  EXPECT_EQ(decoded.format, AUDIO_S16LSB);
  EXPECT_EQ(decoded.channels, 1);
  std::vector<std::int16_t> samples(length / 2);
  SDL_memcpy(samples.data(), buffer, length);
  SDL_FreeWAV(buffer);
  return samples;
}

// Signal to noise ratio of a decoded sound against the original, in decibels.
double SignalToNoise(const std::vector<std::int16_t>& original,
                     const std::vector<std::int16_t>& decoded) {
  double signal = 0;
  double noise = 0;
  for (std::size_t i = 0; i < original.size(); ++i) {
    signal += double(original[i]) * original[i];
    const double error = double(decoded[i]) - original[i];
    noise += error * error;
  }
  return 10 * std::log10(signal / std::max(noise, 1.0));
}

TEST(WaveEncoding, ImaAdpcmIsReadAndDecodedByTheSamplesItWasMadeFrom) {
  // Three whole blocks of 2041 samples and part of a fourth.
  const auto tone = Tone(3 * 2041 + 500);
  const Bytes riff = webwaves::ImaAdpcmWave(tone, 44100, 1024);
  const platform::WaveFormat format = platform::ReadWaveFormat(riff);
  EXPECT_EQ(format.encoding, Encoding::ImaAdpcm);
  EXPECT_EQ(format.rate, 44100);
  EXPECT_EQ(format.bits, 4);
  EXPECT_EQ(format.samples.size(), 4u * 1024);  // the last block filled out
  EXPECT_EQ(format.bytesPerSecond, 44100 * 1024 / 2041);

  const auto decoded = DecodedBySdl(riff);
  ASSERT_GE(decoded.size(), tone.size());
  EXPECT_EQ(decoded[2041], tone[2041]) << "each block starts from its sample given whole";
  EXPECT_GT(SignalToNoise(tone, decoded), 25.0);
}

TEST(WaveEncoding, MuLawIsReadAndDecodedByTheSamplesItWasMadeFrom) {
  const auto tone = Tone(11025, 220, 11025);
  const Bytes riff = webwaves::MuLawWave(tone, 11025);
  const platform::WaveFormat format = platform::ReadWaveFormat(riff);
  EXPECT_EQ(format.encoding, Encoding::MuLaw);
  EXPECT_EQ(format.bits, 8);
  EXPECT_EQ(format.samples.size(), tone.size());
  EXPECT_EQ(format.bytesPerSecond, 11025);

  const auto decoded = DecodedBySdl(riff);
  ASSERT_EQ(decoded.size(), tone.size());
  EXPECT_GT(SignalToNoise(tone, decoded), 30.0);
}

TEST(WaveEncoding, MuLawKeepsEverySampleWithinItsSegmentsStep) {
  for (int s = -32768; s <= 32767; ++s) {
    const auto sample = static_cast<std::int16_t>(s);
    const int back = webwaves::FromMuLaw(webwaves::MuLaw(sample));
    // At most half a step, a step being a sixteenth of the segment the biased value lies in; the
    // loudest samples are clipped at 32635.
    const int allowed = (std::abs(s) + 0x84) / 32 + 2 + (std::abs(s) > 32635 ? 600 : 0);
    ASSERT_LE(std::abs(back - s), allowed) << s;
  }
}

// The sound device over SDL's dummy output: a long mu-law wave streams through the mixer's
// music reader; a long ADPCM wave, which that reader cannot decode, becomes a chunk; and a wave
// ends where its samples end, not where its last block does, so that a loop has no gap.
TEST(WaveEncoding, TheMixerTakesLongWavesOfBothEncodings) {
  AudioDriver driver{"dummy"};
  platform::SdlMixerDevice device;
  ASSERT_TRUE(device.Open()) << SDL_GetError();
  const auto tone = Tone(3 * 2041 + 500);  // at the output's rate, mono 16 bits
  Bytes riff = webwaves::ImaAdpcmWave(tone, 44100, 1024);
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(riff.data(), int(riff.size())), 1);
  ASSERT_NE(chunk, nullptr) << SDL_GetError();
  EXPECT_EQ(chunk->alen, tone.size() * sizeof(std::int16_t));
  Mix_FreeChunk(chunk);

  const auto minute = Tone(60 * 11025, 220, 11025);
  EXPECT_GE(device.LoadWave(webwaves::MuLawWave(minute, 11025)), 0);
  const auto long44k = Tone(30 * 44100);
  const int adpcm = device.LoadWave(webwaves::ImaAdpcmWave(long44k, 44100, 1024));
  ASSERT_GE(adpcm, 0);
  const int instance = device.NewInstance(adpcm);
  device.Start(instance, false);
  EXPECT_TRUE(device.Playing(instance));
  device.Close();
}

struct DamagedHeader {
  const char* what;
  std::size_t at;  // into the RIFF image: the format chunk's size at 16, its body from 20
  std::uint32_t value;
  int bytes;
  const char* says;
};

TEST(WaveEncoding, ADamagedImaAdpcmHeaderIsRefused) {
  const DamagedHeader cases[] = {
      {"three bits", 34, 3, 2, "3 bits an IMA ADPCM sample"},
      {"more samples than the block holds", 38, 2042, 2, "blocks of 1024 bytes and 2042 samples"},
      {"a block that is no multiple of four", 32, 1022, 2, "blocks of 1022 bytes"},
      {"a byte rate of another block", 28, 44100, 4, "byte rate"},
      {"a short format chunk", 16, 18, 4, "IMA ADPCM format chunk of 18 bytes"},
  };
  const Bytes good = webwaves::ImaAdpcmWave(Tone(5000), 44100, 1024);
  for (const DamagedHeader& c : cases) {
    Bytes bad = good;
    PutLe(bad, c.at, c.value, c.bytes);
    try {
      platform::ReadWaveFormat(bad);
      ADD_FAILURE() << c.what << " was let by";
    } catch (const platform::PlatformError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
  // Data that ends inside a block.
  Bytes cut = good;
  const std::size_t dataSize = cut.size() - platform::ReadWaveFormat(good).samples.size() - 4;
  PutLe(cut, dataSize, 2 * 1024 + 100, 4);
  EXPECT_THROW(platform::ReadWaveFormat(cut), platform::PlatformError);
}

}  // namespace
}  // namespace vortan
