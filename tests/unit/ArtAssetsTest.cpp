#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/AssetFiles.h"

namespace vortan::testing {
namespace {

using platform::Pixel;
using platform::Pixmap;

double Distance(Pixel a, Pixel b) {
  const double dr = platform::RedOf(a) - platform::RedOf(b);
  const double dg = platform::GreenOf(a) - platform::GreenOf(b);
  const double db = platform::BlueOf(a) - platform::BlueOf(b);
  return std::sqrt(dr * dr + dg * dg + db * db);
}

int Count(const Pixmap& p, int x0, int y0, int x1, int y1, auto predicate) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += predicate(p.At(x, y)) ? 1 : 0;
  return n;
}

// How a picture treats its key colour.
enum class Keying {
  SeeThrough,  // a sprite: key pixels around an opaque shape, and no halo near the key
  Solid,       // draws as a full rectangle: not one pixel of the key
  NearSolid,   // a JPEG whose key matches only exact pixels: at most a few
  None,        // not keyed
};

enum class Format { Bmp24, Bmp32, Jpeg };

struct PictureCase {
  const char* file;
  Format format;
  int width, height, cellWidth;
  Pixel key;
  Keying keying;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << c.file;
}

constexpr Pixel kWhite = platform::Rgb(255, 255, 255);
constexpr Pixel kFuchsia = platform::Rgb(252, 0, 252);

const PictureCase kPictures[] = {
    {"biplan.bmp", Format::Bmp32, 216, 52, 108, kWhite, Keying::SeeThrough},
    {"bgr.bmp", Format::Bmp24, 800, 600, 800, platform::Rgb(124, 146, 195), Keying::None},
    {"pribori.bmp", Format::Bmp24, 800, 162, 800, platform::Rgb(76, 53, 45), Keying::Solid},
    {"bomba.bmp", Format::Bmp24, 60, 30, 30, kWhite, Keying::SeeThrough},
    {"expl.bmp", Format::Bmp24, 128, 16, 16, kFuchsia, Keying::SeeThrough},
    {"boss.bmp", Format::Bmp24, 62, 32, 62, kWhite, Keying::Solid},
    {"ground.bmp", Format::Bmp24, 800, 16, 800, platform::Rgb(0, 128, 128), Keying::Solid},
    {"gboss.bmp", Format::Bmp24, 62, 32, 62, kWhite, Keying::Solid},
    {"airexpl.bmp", Format::Bmp24, 620, 62, 62, kFuchsia, Keying::SeeThrough},
    {"tree.bmp", Format::Bmp24, 18, 36, 18, kWhite, Keying::SeeThrough},
    {"fuel.bmp", Format::Bmp24, 64, 37, 64, kWhite, Keying::SeeThrough},
    {"biplandown.bmp", Format::Bmp24, 110, 54, 110, kWhite, Keying::SeeThrough},
    {"bboss.bmp", Format::Bmp24, 62, 32, 62, platform::Rgb(134, 78, 92), Keying::Solid},
    {"aboss.jpg", Format::Jpeg, 62, 32, 62, platform::Rgb(196, 179, 163), Keying::NearSolid},
    {"wboss.jpg", Format::Jpeg, 64, 32, 64, platform::Rgb(96, 82, 97), Keying::NearSolid},
    {"splash.jpg", Format::Jpeg, 800, 600, 800, 0, Keying::None},
    {"menu.bmp", Format::Bmp32, 800, 600, 800, 0, Keying::None},
};

Pixmap Load(const char* file, Format format) {
  const std::vector<std::uint8_t> bytes = ReadAssetFile(file);
  if (format == Format::Jpeg) {
    auto decoded = DecodeJpeg(bytes);
    return decoded ? *decoded : Pixmap{};
  }
  auto decoded = DecodeBmp(bytes);
  if (!decoded) return {};
  EXPECT_EQ(decoded->bitsPerPixel, format == Format::Bmp32 ? 32 : 24) << file;
  if (format == Format::Bmp32) {
    EXPECT_TRUE(decoded->everyAlphaOpaque) << file;
  }
  return decoded->pixels;
}

class PictureFile : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureFile, HasItsSizeCellsAndKeyRule) {
  const PictureCase& c = GetParam();
  const Pixmap p = Load(c.file, c.format);
  ASSERT_EQ(p.width, c.width);
  ASSERT_EQ(p.height, c.height);
  EXPECT_EQ(p.width % c.cellWidth, 0);

  const auto isKey = [&](Pixel px) { return px == c.key; };
  const int keyPixels = Count(p, 0, 0, p.width, p.height, isKey);
  switch (c.keying) {
    case Keying::SeeThrough: {
      // Edges were blended against the sprite's own colours, never against the key: nothing
      // near the key survives that is not exactly the key.
      const int halo = Count(p, 0, 0, p.width, p.height, [&](Pixel px) {
        const double d = Distance(px, c.key);
        return d > 0 && d < 60;
      });
      EXPECT_EQ(halo, 0);
      // Every cell that shows something has both see-through and drawn pixels.
      for (int x0 = 0; x0 < p.width; x0 += c.cellWidth) {
        const int keyed = Count(p, x0, 0, x0 + c.cellWidth, p.height, isKey);
        const bool lastOfExplosion = c.key == kFuchsia && x0 + c.cellWidth == p.width;
        if (!lastOfExplosion) {
          EXPECT_GT(keyed, 0) << "cell at " << x0;
          EXPECT_LT(keyed, c.cellWidth * p.height) << "cell at " << x0;
        }
      }
      break;
    }
    case Keying::Solid:
      EXPECT_EQ(keyPixels, 0);
      break;
    case Keying::NearSolid:
      EXPECT_LE(keyPixels, 3);
      break;
    case Keying::None:
      break;
  }
}

// Test names from file names: "biplan.bmp" runs as Assets/PictureFile.x/biplan_bmp.
template <typename Case>
std::string FileTestName(const ::testing::TestParamInfo<Case>& param) {
  std::string name = param.param.file;
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Assets, PictureFile, ::testing::ValuesIn(kPictures),
                         FileTestName<PictureCase>);

TEST(ExplosionPictures, LastCellIsWhollyKeyColour) {
  for (const auto& [file, cell] : {std::pair{"expl.bmp", 16}, std::pair{"airexpl.bmp", 62}}) {
    const Pixmap p = Load(file, Format::Bmp24);
    ASSERT_FALSE(p.Empty()) << file;
    const int last = p.width - cell;
    EXPECT_EQ(Count(p, last, 0, p.width, p.height, [](Pixel px) { return px == kFuchsia; }),
              cell * p.height)
        << file;
  }
}

TEST(BiplanePicture, CellsDifferOnlyInThePropellerBesideTheNose) {
  const Pixmap p = Load("biplan.bmp", Format::Bmp32);
  ASSERT_EQ(p.width, 216);
  int differing = 0;
  int rightmost = -1;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < 108; ++x)
      if (p.At(x, y) != p.At(x + 108, y)) {
        ++differing;
        rightmost = std::max(rightmost, x);
      }
  EXPECT_GT(differing, 20);  // the blade shows
  EXPECT_LT(rightmost, 10);  // and nothing else changes: the nose is at the left
}

TEST(BiplanePicture, FacesLeftWithTheWheelsAtTheBottom) {
  // The nose (dark metal cowling) is in the left quarter, and the wheels reach the bottom rows
  // of the cell, where the plane rolls along the ground strip after touchdown.
  const Pixmap p = Load("biplan.bmp", Format::Bmp32);
  ASSERT_EQ(p.width, 216);
  const auto drawn = [](Pixel px) { return px != kWhite; };
  EXPECT_GT(Count(p, 0, 48, 108, 52, drawn), 0);
  EXPECT_EQ(Count(p, 0, 0, 108, 2, drawn), 0);  // headroom above the upper wing
  const Pixmap down = Load("biplandown.bmp", Format::Bmp24);
  ASSERT_EQ(down.height, 54);
  EXPECT_GT(Count(down, 0, 50, 110, 54, drawn), 0);
}

TEST(PanelPicture, TopRowsAreTheGroundStrip) {
  const Pixmap panel = Load("pribori.bmp", Format::Bmp24);
  const Pixmap ground = Load("ground.bmp", Format::Bmp24);
  ASSERT_EQ(panel.width, 800);
  ASSERT_EQ(ground.height, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 800; ++x) ASSERT_EQ(panel.At(x, y), ground.At(x, y)) << x << "," << y;
}

TEST(GroundPicture, FadesToBlackInItsLowerRows) {
  const Pixmap p = Load("ground.bmp", Format::Bmp24);
  ASSERT_EQ(p.height, 16);
  const auto brightness = [&](int y) {
    long sum = 0;
    for (int x = 0; x < p.width; ++x)
      sum += platform::RedOf(p.At(x, y)) + platform::GreenOf(p.At(x, y)) +
             platform::BlueOf(p.At(x, y));
    return sum;
  };
  for (int y = 10; y < 15; ++y) EXPECT_GT(brightness(y), brightness(y + 1)) << y;
  EXPECT_EQ(brightness(15), 0);
}

TEST(MenuPicture, LetteringLiesInsideTheHotAreasAndTheLabelStripIsDark) {
  const Pixmap p = Load("menu.bmp", Format::Bmp32);
  ASSERT_EQ(p.width, 800);
  const auto yellow = [](Pixel px) { return Distance(px, platform::Rgb(246, 216, 42)) < 45; };
  // START within Shape1 (344, 136, 121 x 41), EXIT within Shape2 (328, 256, 121 x 41).
  EXPECT_GT(Count(p, 344, 136, 465, 177, yellow), 400);
  EXPECT_GT(Count(p, 328, 256, 449, 297, yellow), 250);
  // No lettering strays outside them in the panel.
  EXPECT_EQ(Count(p, 163, 63, 642, 542, yellow),
            Count(p, 344, 136, 465, 177, yellow) + Count(p, 328, 256, 449, 297, yellow));
  // The window writes white 11-pixel labels here.
  const int bright = Count(p, 304, 544, 499, 557, [](Pixel px) {
    return std::max({platform::RedOf(px), platform::GreenOf(px), platform::BlueOf(px)}) > 40;
  });
  EXPECT_EQ(bright, 0);
}

TEST(IconPicture, IsThirtyTwoSquareInSixteenColours) {
  const auto icon = DecodeBmp(ReadAssetFile("icon.bmp"));
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->bitsPerPixel, 4);
  EXPECT_EQ(icon->paletteSize, 16);
  EXPECT_EQ(icon->pixels.width, 32);
  EXPECT_EQ(icon->pixels.height, 32);
}

struct WaveCase {
  const char* file;
  int rate, bits, dataBytes;
};

void PrintTo(const WaveCase& c, std::ostream* os) {
  *os << c.file;
}

const WaveCase kWaves[] = {
    {"biplansound.wav", 48000, 16, 845826}, {"snd.wav", 11025, 8, 9981},
    {"bombsound.wav", 44100, 16, 152990},   {"expl.wav", 44100, 16, 357376},
    {"load.wav", 44100, 16, 297472},        {"menumusic.wav", 11025, 16, 1287168},
    {"biplanedown.wav", 44100, 16, 532002}, {"biplanexpl.wav", 44100, 16, 311296},
};

class WaveFile : public ::testing::TestWithParam<WaveCase> {};

TEST_P(WaveFile, IsMonoPcmWithOneFormatAndOneDataChunk) {
  const WaveCase& c = GetParam();
  const std::vector<std::uint8_t> bytes = ReadAssetFile(c.file);
  const auto w = DecodeWave(bytes);
  ASSERT_TRUE(w.has_value());
  EXPECT_EQ(w->chunks, (std::vector<std::string>{"fmt ", "data"}));
  EXPECT_TRUE(w->riffSizeMatches);
  EXPECT_EQ(w->formatTag, 1);
  EXPECT_EQ(w->channels, 1);
  EXPECT_EQ(w->rate, c.rate);
  EXPECT_EQ(w->bits, c.bits);
  EXPECT_EQ(w->blockAlign, c.bits / 8);
  EXPECT_EQ(w->byteRate, c.rate * c.bits / 8);
  EXPECT_EQ(static_cast<int>(w->data.size()), c.dataBytes);
}

TEST_P(WaveFile, IsAudibleWithoutClipping) {
  const WaveCase& c = GetParam();
  const std::vector<std::uint8_t> bytes = ReadAssetFile(c.file);
  const auto w = DecodeWave(bytes);
  ASSERT_TRUE(w.has_value());
  const std::vector<int> s = Samples(*w);
  ASSERT_FALSE(s.empty());
  const int fullScale = c.bits == 16 ? 32767 : 127;
  int peak = 0;
  for (int v : s) peak = std::max(peak, std::abs(v));
  EXPECT_LT(peak, fullScale * 0.98);
  EXPECT_GT(peak, fullScale * 0.25);
}

class LoopedWaveFile : public ::testing::TestWithParam<WaveCase> {};

TEST_P(LoopedWaveFile, JoinsWithoutAJump) {
  const WaveCase& c = GetParam();
  const std::vector<std::uint8_t> bytes = ReadAssetFile(c.file);
  const auto w = DecodeWave(bytes);
  ASSERT_TRUE(w.has_value());
  const std::vector<int> s = Samples(*w);
  ASSERT_GT(s.size(), 1000u);
  // The step from the last sample to the first must look like any ordinary step inside the
  // wave: no larger than 99 in 100 of them.
  std::vector<int> steps;
  for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
  const int ordinary = steps[steps.size() * 99 / 100];
  EXPECT_LE(std::abs(s.front() - s.back()), ordinary);
  // And no fade to silence papers over the join: the wave is sounding at both ends.
  long head = 0, tail = 0;
  for (std::size_t i = 0; i < 2000; ++i) {
    head += std::abs(s[i]);
    tail += std::abs(s[s.size() - 1 - i]);
  }
  EXPECT_GT(head, 2000L * 100);
  EXPECT_GT(tail, 2000L * 100);
}

INSTANTIATE_TEST_SUITE_P(Assets, WaveFile, ::testing::ValuesIn(kWaves), FileTestName<WaveCase>);
INSTANTIATE_TEST_SUITE_P(Assets, LoopedWaveFile,
                         ::testing::Values(kWaves[0], kWaves[5]),  // the engine and the music
                         FileTestName<WaveCase>);

}  // namespace
}  // namespace vortan::testing
