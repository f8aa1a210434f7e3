/*
 * Feeds broken bitmaps, JPEGs and waves to the game's loaders and checks that each is refused with
 * a PlatformError that names the item and the fault, with nothing left loaded. Each table row
 * holds a function that builds its bytes, mostly by patching or cutting good data, and a
 * parameterised test runs once for each row. The last tests are the counterpart: sound waves must
 * still be read with the right format and samples.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/Assets.h"
#include "platform/decoders/PictureDecoder.h"
#include "platform/decoders/WaveFormat.h"
#include "platform/engine/Error.h"
#include "platform/engine/ImageList.h"
#include "platform/engine/SoundList.h"
#include "platform/sdl/SdlMixerDevice.h"
#include "support/Waves.h"

namespace vortan {
namespace {

using platform::PictureFormat;
using platform::PlatformError;
using Bytes = std::vector<std::uint8_t>;

// Inputs that the fuzzers once found to hurt a decoder.
Bytes FuzzFinding(const std::string& name) {
  std::ifstream in(std::string(VORTAN_FUZZ_REGRESSIONS_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  // The default-made second iterator marks the end of the stream. If the file can't be opened, the
  // check above records a failure and the result is empty.
  return {std::istreambuf_iterator<char>(in), {}};
}

// Returns a copy, so patching or cutting it leaves the embedded data as it was for the other
// cases.
Bytes Asset(data::Asset file) {
  const auto bytes = data::Embedded(file);
  return {bytes.begin(), bytes.end()};
}

// Overwrites a little-endian field of the given number of bytes in place; the size of the data
// stays the same.
Bytes Patched(Bytes b, std::size_t at, std::uint32_t value, int bytes) {
  PutLe(b, at, value, bytes);
  return b;
}

Bytes Cut(Bytes b, std::size_t size) {
  b.resize(size);
  return b;
}

// Where the frame header of a baseline JPEG keeps the picture's height and width.
std::size_t JpegFrameHeader(const Bytes& b) {
  // Stopping one short of the end keeps the read of b[i + 1] in range, and i + 1 < size also holds
  // off empty input, where size - 1 would wrap round.
  for (std::size_t i = 0; i + 1 < b.size(); ++i)
    if (b[i] == 0xFF && b[i + 1] == 0xC0) return i;
  ADD_FAILURE() << "no baseline frame header";
  return 0;
}

Bytes JpegWidth(Bytes b, std::uint8_t width) {
  const std::size_t at = JpegFrameHeader(b);
  // After the two marker bytes come a two-byte length, one byte of precision and the height at 5
  // and 6, so the width is at 7 and 8, high byte first. With the high byte zeroed, 63 is stored as
  // 00 3F.
  b[at + 7] = 0;
  b[at + 8] = width;
  return b;
}

// The bitmap header fields of tree.bmp (18 x 36, 24 bits a pixel).
constexpr std::size_t kBmpDataOffset = 10, kBmpHeaderSize = 14, kBmpWidth = 18, kBmpHeight = 22,
                      kBmpBits = 28, kBmpCompression = 30;

// The width and height are what the item is told to expect, not what the bytes claim. The bytes
// come from a function so that they are built, and any file is read, inside the running test.
struct DamagedPicture {
  const char* what;
  const char* item;
  PictureFormat format;
  int width, height;
  Bytes (*bytes)();
  const char* says;  // part of the error message
};

// A 24-bit row of 18 pixels takes 54 bytes, padded to 56, so 36 rows need 2016: a file cut to 1000
// bytes can't hold them, and a height of 37 asks for 56 more. The height found by fuzzing is
// 0xCE000024, which is 36 with another top byte, read as a signed number.
const DamagedPicture kDamagedPictures[] = {
    {"EmptyBitmap", "tree", PictureFormat::Bmp, 18, 36, [] { return Bytes{}; }, "not a bitmap"},
    {"BitmapOf838MillionRowsFoundByFuzzing", "tree", PictureFormat::Bmp, 18, 36,
     [] { return FuzzFinding("bmp/height-of-838-million-rows.bmp"); }, "size 18 x -838860764"},
    {"BitmapOfNoWidth", "tree", PictureFormat::Bmp, 18, 36,
     [] { return Patched(Asset(data::Asset::TreeBmp), kBmpWidth, 0, 4); }, "size 0 x 36"},
    {"BitmapTooWideForAnyPicture", "tree", PictureFormat::Bmp, 18, 36,
     [] { return Patched(Asset(data::Asset::TreeBmp), kBmpWidth, 100000, 4); }, "size 100000 x 36"},
    {"BitmapCutShort", "tree", PictureFormat::Bmp, 18, 36,
     [] { return Cut(Asset(data::Asset::TreeBmp), 1000); }, "pixel data cut short"},
    {"BitmapOfTallerRowsThanItHolds", "tree", PictureFormat::Bmp, 18, 36,
     [] { return Patched(Asset(data::Asset::TreeBmp), kBmpHeight, 37, 4); },
     "pixel data cut short"},
    {"BitmapOfSevenBitsAPixel", "tree", PictureFormat::Bmp, 18, 36,
     [] { return Patched(Asset(data::Asset::TreeBmp), kBmpBits, 7, 2); },
     "7 bits a pixel with compression 0"},
    {"BitmapWithCompressionItsDepthCannotHave", "tree", PictureFormat::Bmp, 18, 36,
     [] { return Patched(Asset(data::Asset::TreeBmp), kBmpCompression, 1, 4); },
     "24 bits a pixel with compression 1"},
    {"BitmapWithAnOversizedHeader", "tree", PictureFormat::Bmp, 18, 36,
     [] { return Patched(Asset(data::Asset::TreeBmp), kBmpHeaderSize, 200, 4); },
     "header of 200 bytes"},
    {"BitmapWithPixelsPastItsEnd", "tree", PictureFormat::Bmp, 18, 36,
     [] { return Patched(Asset(data::Asset::TreeBmp), kBmpDataOffset, 5000, 4); },
     "pixel data at 5000"},
    {"BitmapOfAnotherSize", "tree", PictureFormat::Bmp, 18, 36,
     [] { return Asset(data::Asset::BombaBmp); }, "picture is 60 x 30, not 18 x 36"},
    {"EmptyJpeg", "aboss", PictureFormat::Jpeg, 62, 32, [] { return Bytes{}; }, "empty JPEG data"},
    {"JpegWithoutItsStartMarker", "aboss", PictureFormat::Jpeg, 62, 32,
     [] { return Patched(Asset(data::Asset::AbossJpg), 0, 0, 2); }, "Not a JPEG file"},
    {"JpegCutShort", "aboss", PictureFormat::Jpeg, 62, 32,
     [] { return Cut(Asset(data::Asset::AbossJpg), 1200); }, "damaged JPEG data"},
    {"JpegOfAnotherSize", "aboss", PictureFormat::Jpeg, 62, 32,
     [] { return JpegWidth(Asset(data::Asset::AbossJpg), 63); }, "picture is 63 x 32, not 62 x 32"},
};

class DamagedPictureTest : public testing::TestWithParam<DamagedPicture> {};

TEST_P(DamagedPictureTest, IsRefusedWithAnErrorThatNamesTheItem) {
  const DamagedPicture& c = GetParam();
  const Bytes bytes = c.bytes();
  // The bytes are a local declared before the item, so they are still there when Restore decodes
  // them.
  platform::TPictureCollectionItem item(
      {c.item, 0, 0, true, platform::clWhite},
      {c.format, bytes, c.width, c.height, platform::DecodePicture});
  try {
    item.Restore();
    FAIL() << "a damaged picture was decoded";
  } catch (const PlatformError& e) {
    const std::string message = e.what();
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix; text further in gives npos.
    EXPECT_EQ(message.rfind("Image '" + std::string(c.item) + "': ", 0), 0u) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
  }
  EXPECT_FALSE(item.Loaded());
}

INSTANTIATE_TEST_SUITE_P(Pictures, DamagedPictureTest, testing::ValuesIn(kDamagedPictures),
                         [](const auto& test) { return std::string(test.param.what); });

// 100 mono samples of 16 bits: 200 bytes of data, 244 with the headers.
Bytes Wave() {
  return PcmWave(100);
}
Bytes WaveWith(std::size_t at, std::uint32_t value, int bytes) {
  return Patched(Wave(), at, value, bytes);
}

struct DamagedWave {
  const char* what;
  Bytes (*bytes)();
  const char* says;
};

// Most rows change one field of the 244-byte wave. A data size of 202 runs two bytes past the end,
// while 199 fits but leaves half a 16-bit sample. One mono sample takes 2 bytes, so a block size
// of 4 contradicts the rest of the format.
const DamagedWave kDamagedWaves[] = {
    {"Empty", [] { return Bytes{}; }, "not a RIFF WAVE"},
    {"Garbage", [] { return Bytes(64, 0x33); }, "not a RIFF WAVE"},
    {"DataChunkOf3GigabytesFoundByFuzzing",
     [] { return FuzzFinding("wav/data-chunk-of-3-gigabytes.wav"); },
     "RIFF size 256 runs past the end of its 134 bytes"},
    {"DataChunkLongerThanTheWave", [] { return WaveWith(wave_at::kDataSize, 202, 4); },
     "chunk runs past the end"},
    {"RiffSizePastTheEnd", [] { return WaveWith(wave_at::kRiffSize, 1000, 4); },
     "RIFF size 1000 runs past the end of its 244 bytes"},
    {"FloatSamples", [] { return WaveWith(wave_at::kFormatTag, 3, 2); },
     "format 3 is not PCM, mu-law or IMA ADPCM"},
    {"ThreeChannels", [] { return PcmWave(100, 44100, 16, 3); }, "3 channels"},
    {"TwentyFourBitSamples", [] { return PcmWave(100, 44100, 24, 1); }, "24 bits a sample"},
    {"RateOfOneSampleASecond", [] { return PcmWave(100, 1); }, "rate of 1"},
    {"BlockSizeThatDoesNotMatch", [] { return WaveWith(wave_at::kBlockAlign, 4, 2); },
     "block size and byte rate"},
    {"ByteRateThatDoesNotMatch", [] { return WaveWith(wave_at::kByteRate, 1, 4); },
     "block size and byte rate"},
    {"HalfASample", [] { return WaveWith(wave_at::kDataSize, 199, 4); },
     "199 bytes is no whole number of samples"},
    {"NoSamples", [] { return WaveWith(wave_at::kDataSize, 0, 4); }, "data of 0 bytes"},
    {"ShortFormatChunk", [] { return WaveWith(wave_at::kFormatSize, 14, 4); },
     "format chunk of 14 bytes"},
    {"NoDataChunk",
     [] {
       // Without the new RIFF size, the old 236 would run past the shortened end and that error
       // would hide the missing chunk. The size leaves out the 8 bytes of the RIFF tag and the
       // size field itself.
       Bytes b = Cut(Wave(), wave_at::kDataTag);
       PutLe(b, wave_at::kRiffSize, static_cast<std::uint32_t>(b.size() - 8), 4);
       return b;
     },
     "no data chunk"},
    {"DataBeforeTheFormat",
     [] {
       // Only the two tags change places; the chunk sizes stay, so a reader meets "data" first.
       // Copying 4 bytes leaves out the string's closing zero.
       Bytes b = Wave();
       std::memcpy(&b[12], "data", 4);
       std::memcpy(&b[wave_at::kDataTag], "fmt ", 4);
       return b;
     },
     "data before the format chunk"},
};

class DamagedWaveTest : public testing::TestWithParam<DamagedWave> {};

// The real sound device over SDL's dummy output, so that the mixer would read what we let by.
TEST_P(DamagedWaveTest, IsRefusedWithAnErrorThatNamesTheItemAndTheOutputCloses) {
  const DamagedWave& c = GetParam();
  // Declared ahead of the device so that the driver is chosen before the device exists and is let
  // go after it.
  AudioDriver driver("dummy");
  platform::SdlMixerDevice device;
  const Bytes good = Wave();
  const Bytes bad = c.bytes();
  // The good wave is listed ahead of the bad one, so the last check can show that a failure undoes
  // the whole list and not just the item at fault.
  platform::TDXWaveList waves({{"biplansound", true, 0, good}, {"bombsound", false, 0, bad}});
  platform::TDXSound sound(device, waves);
  try {
    sound.Initialize();
    FAIL() << "a damaged wave was loaded";
  } catch (const PlatformError& e) {
    const std::string message = e.what();
    EXPECT_EQ(message.rfind("Wave 'bombsound': bad wave: ", 0), 0u) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
  }
  EXPECT_FALSE(sound.Initialized());
  EXPECT_FALSE(waves.ItemByName("biplansound").Ready()) << "the output was left open";
}

// The name becomes part of the test's name, so each must be unique in its table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Waves, DamagedWaveTest, testing::ValuesIn(kDamagedWaves),
                         [](const auto& test) { return std::string(test.param.what); });

TEST(WaveFormat, TheFormatsOfTheGamesWavesAreRead) {
  struct Case {
    std::uint32_t rate, bits, channels;
  };
  for (const Case c :
       {Case{11025, 8, 1}, Case{44100, 16, 1}, Case{48000, 16, 1}, Case{22050, 16, 2}}) {
    const Bytes b = PcmWave(10, c.rate, c.bits, c.channels);
    const auto f = platform::ReadWaveFormat(b);
    EXPECT_EQ(f.rate, static_cast<int>(c.rate));
    EXPECT_EQ(f.bits, static_cast<int>(c.bits));
    EXPECT_EQ(f.channels, static_cast<int>(c.channels));
    // Comparing addresses shows that the samples are a view into b, not a copy, so b must outlive
    // f.
    EXPECT_EQ(f.samples.data(), b.data() + wave_at::kSamples);
    // 10 samples give 10 bytes at 8 bits mono, 20 at 16 bits mono and 40 at 16 bits stereo.
    EXPECT_EQ(f.samples.size(), 10 * c.bits / 8 * c.channels);
  }
}

TEST(WaveFormat, OtherChunksArePassedOverWithTheirPadding) {
  Bytes b = PcmWave(10);
  // An odd-sized chunk before the data, with the pad byte that keeps the next chunk even.
  const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // The chunk takes 12 bytes: 8 of header, 3 of content and 1 of padding that its size doesn't
  // count. A reader that skipped only 11 would look for the next tag one byte early and miss the
  // data.
  b.insert(b.begin() + wave_at::kDataTag, list.begin(), list.end());
  PutLe(b, wave_at::kRiffSize, static_cast<std::uint32_t>(b.size() - 8), 4);
  const auto f = platform::ReadWaveFormat(b);
  EXPECT_EQ(f.samples.data(), b.data() + wave_at::kSamples + list.size());
  EXPECT_EQ(f.samples.size(), 20u);
}

}  // namespace
}  // namespace vortan
