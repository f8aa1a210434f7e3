#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/Images.h"
#include "data/ScreenPictures.h"
#include "data/Sounds.h"
#include "platform/decoders/PictureDecoder.h"
#include "platform/engine/ImageList.h"

namespace vortan {
namespace {

using platform::Pixel;
using platform::TDXImageList;
using platform::TPictureCollectionItem;

std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

// ---- pictures ----

TEST(GameImages, TheItemsCarryTheNamesSizesCellsAndKeysOfTheList) {
  const auto items = data::ImageItems(platform::DecodePicture);
  const struct {
    const char* name;
    int cellWidth, cellHeight, cellCount;
    bool transparent;
    std::uint32_t storedKey;  // as the window definition stores it
  } expected[] = {
      {"biplan", 108, 52, 2, true, 16777215},
      {"bgr", 800, 600, 1, false, 12817020},
      {"pribori", 800, 162, 1, true, 2962764},
      {"bomba", 30, 30, 2, true, 16777215},
      {"expl", 16, 16, 8, true, 16515324},
      {"boss", 62, 32, 1, true, 16777215},
      {"ground", 800, 16, 1, true, platform::clBackground},
      {"GBOSS", 62, 32, 1, true, platform::clNone},
      {"airexpl", 62, 62, 10, true, 16515324},
      {"tree", 18, 36, 1, true, 16777215},
      {"fuel", 64, 37, 1, true, 16777215},
      {"biplandown", 110, 54, 1, true, 16777215},
      {"bboss", 62, 32, 1, true, 6049414},
      {"aboss", 62, 32, 1, true, 10728388},
      {"wboss", 64, 32, 1, true, 6378080},
  };
  ASSERT_EQ(items.size(), std::size(expected));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    const auto& e = expected[i];
    EXPECT_EQ(item.Name(), e.name) << "position " << i;
    EXPECT_EQ(item.CellWidth(), e.cellWidth) << e.name;
    EXPECT_EQ(item.CellHeight(), e.cellHeight) << e.name;
    EXPECT_EQ(item.CellCount(), e.cellCount) << e.name;
    EXPECT_EQ(item.Transparent(), e.transparent) << e.name;
    EXPECT_EQ(item.TransparentColor(), e.storedKey) << e.name;
    EXPECT_FALSE(item.Loaded()) << e.name;
  }
}

// The embedded art decoded once for the tests that look at pixels.
TDXImageList& LoadedImages() {
  static TDXImageList list = [] {
    TDXImageList l(data::ImageItems(platform::DecodePicture));
    l.Initialize();
    return l;
  }();
  return list;
}

TEST(GameImages, EveryNameTheGameAsksForFindsItsItemAndEveryPictureDecodesAtItsSize) {
  auto& list = LoadedImages();
  const struct {
    const char* asked;
    const char* found;
  } cases[] = {
      {"biplan", "biplan"},   {"biplandown", "biplandown"},
      {"bomba", "bomba"},     {"Expl", "expl"},
      {"airExpl", "airexpl"}, {"BOSS", "boss"},
      {"aBOSS", "aboss"},     {"wBOSS", "wboss"},
      {"GBOSS", "GBOSS"},     {"bBOSS", "bboss"},
      {"ground", "ground"},   {"tree", "tree"},
      {"fuel", "fuel"},       {"bgr", "bgr"},
      {"pribori", "pribori"},
  };
  for (const auto& c : cases) {
    const TPictureCollectionItem& item = list.ItemByName(c.asked);
    EXPECT_EQ(item.Name(), c.found);
    // Restore refuses a picture whose decoded size is not the table's.
    EXPECT_TRUE(item.Loaded()) << c.found;
  }
}

int SolidPixels(const TPictureCollectionItem& item, int cell) {
  int n = 0;
  for (int y = 0; y < item.CellHeight(); ++y)
    for (int x = 0; x < item.CellWidth(); ++x) n += item.Opaque(cell, x, y);
  return n;
}

// What the game's rules take for granted of the art.
TEST(GameImages, TheArtKeepsThePromisesTheGameReliesOn) {
  auto& list = LoadedImages();
  const auto area = [](const TPictureCollectionItem& i) { return i.CellWidth() * i.CellHeight(); };

  // The last explosion cells are blank, so a finished explosion shows nothing.
  EXPECT_EQ(SolidPixels(list.ItemByName("expl"), 7), 0);
  EXPECT_EQ(SolidPixels(list.ItemByName("airexpl"), 9), 0);
  for (int cell = 0; cell < 7; ++cell) EXPECT_GT(SolidPixels(list.ItemByName("expl"), cell), 0);

  // The plain storeys are solid rectangles.
  for (const char* name : {"boss", "GBOSS"})
    EXPECT_EQ(SolidPixels(list.ItemByName(name), 0), area(list.ItemByName(name))) << name;

  // The ground strip is drawn with its black rows.
  const auto& ground = list.ItemByName("ground");
  int black = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 800; ++x)
      if (ground.Picture().At(x, y) == 0) {
        ++black;
        EXPECT_TRUE(ground.Opaque(0, x, y));
      }
  EXPECT_GT(black, 0);

  // The panel's top rows are the ground strip, pixel for pixel.
  const auto& panel = list.ItemByName("pribori").Picture();
  for (int y = 0; y < 16; ++y)
    ASSERT_EQ(std::memcmp(panel.Row(y), ground.Picture().Row(y), 800 * sizeof(Pixel)), 0)
        << "row " << y;

  // The sky covers everything beneath it.
  EXPECT_EQ(SolidPixels(list.ItemByName("bgr"), 0), 800 * 600);
}

// ---- sounds ----

struct WaveFormat {
  std::uint32_t channels = 0, rate = 0, bits = 0, dataBytes = 0;
  bool wellFormed = false;
};

// The RIFF WAVE layout the sound list stores: a 16-byte PCM format chunk, then one data chunk.
WaveFormat ReadWave(std::span<const std::uint8_t> b) {
  WaveFormat f;
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(&b[8], "WAVEfmt ", 8) ||
      Le(b, 16, 4) != 16 || Le(b, 20, 2) != 1 || std::memcmp(&b[36], "data", 4))
    return f;
  f.channels = Le(b, 22, 2);
  f.rate = Le(b, 24, 4);
  f.bits = Le(b, 34, 2);
  f.dataBytes = Le(b, 40, 4);
  f.wellFormed = Le(b, 4, 4) + 8 == b.size() && 44 + f.dataBytes <= b.size();
  return f;
}

TEST(GameSounds, TheEightItemsWithTheirLoopingAndWaves) {
  const auto waves = data::WaveItems();
  const struct {
    const char* name;
    bool looped;
    std::uint32_t rate, bits, dataBytes;
  } expected[] = {
      {"biplansound", true, 48000, 16, 845826},  {"snd", false, 11025, 8, 9981},
      {"bombsound", false, 44100, 16, 152990},   {"expl", false, 44100, 16, 357376},
      {"load", false, 44100, 16, 297472},        {"menumusic", true, 11025, 16, 1287168},
      {"biplanedown", false, 44100, 16, 532002}, {"biplanexpl", false, 44100, 16, 311296},
  };
  ASSERT_EQ(waves.size(), std::size(expected));
  for (std::size_t i = 0; i < waves.size(); ++i) {
    const auto& e = expected[i];
    EXPECT_EQ(waves[i].name, e.name) << "position " << i;
    EXPECT_EQ(waves[i].looped, e.looped) << e.name;
    EXPECT_EQ(waves[i].maxPlayingCount, 0) << e.name;
    const WaveFormat f = ReadWave(waves[i].wave);
    EXPECT_TRUE(f.wellFormed) << e.name;
    EXPECT_EQ(f.channels, 1u) << e.name;
    EXPECT_EQ(f.rate, e.rate) << e.name;
    EXPECT_EQ(f.bits, e.bits) << e.name;
    EXPECT_EQ(f.dataBytes, e.dataBytes) << e.name;
  }
}

// ---- window pictures ----

TEST(GameScreenPictures, SplashMenuAndIconAreOfTheirFormatsAndSizes) {
  const auto splash = platform::DecodeJpeg(data::SplashJpg(), 800, 600);
  EXPECT_EQ(splash.width, 800);

  const auto menuFile = data::MenuBmp();
  ASSERT_GE(menuFile.size(), 54u);
  EXPECT_EQ(Le(menuFile, 28, 2), 32u) << "bits per pixel";
  const auto menu = platform::DecodeBmp(menuFile);
  EXPECT_EQ(menu.width, 800);
  EXPECT_EQ(menu.height, 600);

  const auto iconFile = data::IconBmp();
  ASSERT_GE(iconFile.size(), 54u);
  EXPECT_EQ(Le(iconFile, 28, 2), 4u) << "bits per pixel";
  const auto icon = platform::DecodeBmp(iconFile);
  EXPECT_EQ(icon.width, 32);
  EXPECT_EQ(icon.height, 32);
}

}  // namespace
}  // namespace vortan
