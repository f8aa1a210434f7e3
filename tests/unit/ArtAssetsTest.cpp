#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/PictureFacts.h"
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

using data::FactsOf;
using data::PictureFacts;

constexpr Pixel kWhite = platform::Rgb(255, 255, 255);

Pixmap Load(const PictureFacts& f) {
  const std::vector<std::uint8_t> bytes = ReadAssetFile(f.file);
  if (f.format == data::PictureFile::Jpeg) {
    auto decoded = DecodeJpeg(bytes);
    return decoded ? *decoded : Pixmap{};
  }
  auto decoded = DecodeBmp(bytes);
  if (!decoded) return {};
  EXPECT_EQ(decoded->bitsPerPixel, data::BitsPerPixelOf(f.format)) << f.file;
  if (f.format == data::PictureFile::Bmp32) {
    EXPECT_TRUE(decoded->everyAlphaOpaque) << f.file;
  }
  return decoded->pixels;
}

Pixmap Load(const char* file) {
  return Load(FactsOf(file));
}

class PictureFile : public ::testing::TestWithParam<PictureFacts> {};

TEST_P(PictureFile, HasTheSizeCellsAndKeyOfTheTable) {
  const PictureFacts& f = GetParam();
  const Pixmap p = Load(f);
  ASSERT_EQ(p.width, f.width);
  ASSERT_EQ(p.height, f.height);
  const int cellWidth = data::CellWidthOf(f);
  const int cellHeight = data::CellHeightOf(f);
  EXPECT_EQ(p.width % cellWidth, 0);
  EXPECT_EQ(p.height % cellHeight, 0);
  if (!f.transparent) return;

  const Pixel key = data::KeyPixelOf(f);
  const auto isKey = [&](Pixel px) { return px == key; };
  if (!f.seeThrough) {
    // Drawn as a full rectangle: not one pixel of the key, or a few exact matches in a JPEG.
    EXPECT_LE(Count(p, 0, 0, p.width, p.height, isKey),
              f.format == data::PictureFile::Jpeg ? 3 : 0);
    return;
  }
  // Edges were blended against the sprite's own colours, never against the key: nothing near
  // the key survives that is not exactly the key.
  const int halo = Count(p, 0, 0, p.width, p.height, [&](Pixel px) {
    const double d = Distance(px, key);
    return d > 0 && d < 60;
  });
  EXPECT_EQ(halo, 0);
  // Every cell that shows something has drawn pixels and is see-through at its border, where
  // the key really is the colour around the shape.
  for (int x0 = 0; x0 < p.width; x0 += cellWidth) {
    const int x1 = x0 + cellWidth;
    const int drawn = cellWidth * p.height - Count(p, x0, 0, x1, p.height, isKey);
    if (x1 == p.width && drawn == 0) continue;  // the blank last cell of an explosion
    EXPECT_GT(drawn, 0) << "cell at " << x0;
    const int border =
        Count(p, x0, 0, x1, 1, isKey) + Count(p, x0, p.height - 1, x1, p.height, isKey) +
        Count(p, x0, 0, x0 + 1, p.height, isKey) + Count(p, x1 - 1, 0, x1, p.height, isKey);
    EXPECT_GT(border, 0) << "cell at " << x0;
  }
}

// Test names from file names: "biplan.bmp" runs as Assets/PictureFile.x/biplan_bmp.
template <typename Case>
std::string FileTestName(const ::testing::TestParamInfo<Case>& param) {
  std::string name = param.param.file;
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Assets, PictureFile, ::testing::ValuesIn(data::kPictureFacts),
                         FileTestName<PictureFacts>);

TEST(ExplosionPictures, LastCellIsWhollyKeyColour) {
  for (const char* file : {"expl.bmp", "airexpl.bmp"}) {
    const PictureFacts& f = FactsOf(file);
    const Pixmap p = Load(f);
    ASSERT_FALSE(p.Empty()) << file;
    const int cell = data::CellWidthOf(f);
    const int last = p.width - cell;
    EXPECT_EQ(
        Count(p, last, 0, p.width, p.height, [&](Pixel px) { return px == data::KeyPixelOf(f); }),
        cell * p.height)
        << file;
  }
}

TEST(BiplanePicture, CellsDifferOnlyInThePropellerBesideTheNose) {
  const Pixmap p = Load("biplan.bmp");
  const int cell = data::CellWidthOf(FactsOf("biplan.bmp"));
  ASSERT_EQ(p.width, 2 * cell);
  int differing = 0;
  int rightmost = -1;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < cell; ++x)
      if (p.At(x, y) != p.At(x + cell, y)) {
        ++differing;
        rightmost = std::max(rightmost, x);
      }
  EXPECT_GT(differing, 20);  // the blade shows
  EXPECT_LT(rightmost, 10);  // and nothing else changes: the nose is at the left
}

TEST(BiplanePicture, FacesLeftWithTheWheelsAtTheBottom) {
  // The nose (dark metal cowling) is in the left quarter, and the wheels reach the bottom rows
  // of the cell, where the plane rolls along the ground strip after touchdown.
  const Pixmap p = Load("biplan.bmp");
  ASSERT_FALSE(p.Empty());
  const int cell = data::CellWidthOf(FactsOf("biplan.bmp"));
  const auto drawn = [](Pixel px) { return px != kWhite; };
  EXPECT_GT(Count(p, 0, p.height - 4, cell, p.height, drawn), 0);
  EXPECT_EQ(Count(p, 0, 0, cell, 2, drawn), 0);  // headroom above the upper wing
  const Pixmap down = Load("biplandown.bmp");
  ASSERT_FALSE(down.Empty());
  EXPECT_GT(Count(down, 0, down.height - 4, down.width, down.height, drawn), 0);
}

TEST(PanelPicture, TopRowsAreTheGroundStrip) {
  const Pixmap panel = Load("pribori.bmp");
  const Pixmap ground = Load("ground.bmp");
  ASSERT_EQ(panel.width, ground.width);
  ASSERT_GT(panel.height, ground.height);
  for (int y = 0; y < ground.height; ++y)
    for (int x = 0; x < ground.width; ++x)
      ASSERT_EQ(panel.At(x, y), ground.At(x, y)) << x << "," << y;
}

TEST(GroundPicture, FadesToBlackInItsLowerRows) {
  const Pixmap p = Load("ground.bmp");
  ASSERT_GE(p.height, 6);
  const auto brightness = [&](int y) {
    long sum = 0;
    for (int x = 0; x < p.width; ++x)
      sum += platform::RedOf(p.At(x, y)) + platform::GreenOf(p.At(x, y)) +
             platform::BlueOf(p.At(x, y));
    return sum;
  };
  const int bottom = p.height - 1;
  for (int y = bottom - 5; y < bottom; ++y) EXPECT_GT(brightness(y), brightness(y + 1)) << y;
  EXPECT_EQ(brightness(bottom), 0);
}

TEST(MenuPicture, LetteringLiesInsideTheHotAreasAndTheLabelStripIsDark) {
  const Pixmap p = Load("menu.bmp");
  ASSERT_EQ(p.width, 800);  // the window's areas below are in its coordinates
  const auto yellow = [](Pixel px) { return Distance(px, platform::Rgb(246, 216, 42)) < 45; };
  // START within Shape1 (344, 136, 121 x 41), EXIT within Shape2 (328, 256, 121 x 41), OPTIONS
  // within its area (328, 376, 157 x 41).
  EXPECT_GT(Count(p, 344, 136, 465, 177, yellow), 400);
  EXPECT_GT(Count(p, 328, 256, 449, 297, yellow), 250);
  EXPECT_GT(Count(p, 328, 376, 485, 417, yellow), 500);
  // No lettering strays outside them in the panel.
  EXPECT_EQ(Count(p, 163, 63, 642, 542, yellow), Count(p, 344, 136, 465, 177, yellow) +
                                                     Count(p, 328, 256, 449, 297, yellow) +
                                                     Count(p, 328, 376, 485, 417, yellow));
  // The window writes white 11-pixel labels here.
  const int bright = Count(p, 304, 544, 499, 557, [](Pixel px) {
    return std::max({platform::RedOf(px), platform::GreenOf(px), platform::BlueOf(px)}) > 40;
  });
  EXPECT_EQ(bright, 0);
}

TEST(IconPicture, CarriesAFullPaletteOfSixteenColours) {
  const auto icon = DecodeBmp(ReadAssetFile("icon.bmp"));
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->paletteSize, 16);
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
