#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/Images.h"
#include "data/PictureFacts.h"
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

// The list's items are the table's pictures that have an item name, in table order.
std::vector<const data::PictureFacts*> ListFacts() {
  std::vector<const data::PictureFacts*> facts;
  for (const auto& f : data::kPictureFacts)
    if (f.item) facts.push_back(&f);
  return facts;
}

TEST(GameImages, TheItemsCarryTheNamesCellsAndKeysOfTheTable) {
  const auto items = data::ImageItems(platform::DecodePicture);
  const auto facts = ListFacts();
  ASSERT_EQ(items.size(), facts.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    const data::PictureFacts& f = *facts[i];
    EXPECT_EQ(item.Name(), f.item) << "position " << i;
    EXPECT_EQ(item.CellWidth(), data::CellWidthOf(f)) << f.item;
    EXPECT_EQ(item.CellHeight(), data::CellHeightOf(f)) << f.item;
    EXPECT_EQ(item.CellCount(),
              (f.width / data::CellWidthOf(f)) * (f.height / data::CellHeightOf(f)))
        << f.item;
    EXPECT_EQ(item.Transparent(), f.transparent) << f.item;
    EXPECT_EQ(item.TransparentColor(), f.key) << f.item;
    EXPECT_FALSE(item.Loaded()) << f.item;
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
  for (const data::PictureFacts* f : ListFacts()) {
    const TPictureCollectionItem& item = list.ItemByName(f->item);
    EXPECT_EQ(item.Picture().width, f->width) << f->item;
    EXPECT_EQ(item.Picture().height, f->height) << f->item;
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
  for (int y = 0; y < ground.CellHeight(); ++y)
    for (int x = 0; x < ground.CellWidth(); ++x)
      if (ground.Picture().At(x, y) == 0) {
        ++black;
        EXPECT_TRUE(ground.Opaque(0, x, y));
      }
  EXPECT_GT(black, 0);

  // The panel's top rows are the ground strip, pixel for pixel.
  const auto& panel = list.ItemByName("pribori").Picture();
  ASSERT_EQ(panel.width, ground.Picture().width);
  for (int y = 0; y < ground.CellHeight(); ++y)
    ASSERT_EQ(std::memcmp(panel.Row(y), ground.Picture().Row(y), panel.width * sizeof(Pixel)), 0)
        << "row " << y;

  // The sky covers everything beneath it.
  EXPECT_EQ(SolidPixels(list.ItemByName("bgr"), 0), area(list.ItemByName("bgr")));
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

// The wave as SDL decodes it: PCM as it is, IMA ADPCM and mu-law to 16 bits. ADPCM's last
// block is cut to the length its fact chunk gives (the mixer plays the rest out as silence).
WaveFormat DecodeWave(std::span<const std::uint8_t> b) {
  WaveFormat f;
  SDL_AudioSpec decoded{};
  Uint8* samples = nullptr;
  Uint32 bytes = 0;
  const char* saved = SDL_GetHint(SDL_HINT_WAVE_FACT_CHUNK);
  const std::string factChunk = saved ? saved : "";
  SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
  const bool loaded = SDL_LoadWAV_RW(SDL_RWFromConstMem(b.data(), static_cast<int>(b.size())), 1,
                                     &decoded, &samples, &bytes) != nullptr;
  SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, saved ? factChunk.c_str() : nullptr);
  if (!loaded) return f;
  SDL_FreeWAV(samples);
  f.channels = decoded.channels;
  f.rate = static_cast<std::uint32_t>(decoded.freq);
  f.bits = SDL_AUDIO_BITSIZE(decoded.format);
  f.dataBytes = bytes;
  f.wellFormed = true;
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
    const auto expectFormat = [&e](const WaveFormat& f, const char* how) {
      EXPECT_TRUE(f.wellFormed) << e.name << how;
      EXPECT_EQ(f.channels, 1u) << e.name << how;
      EXPECT_EQ(f.rate, e.rate) << e.name << how;
      EXPECT_EQ(f.bits, e.bits) << e.name << how;
      EXPECT_EQ(f.dataBytes, e.dataBytes) << e.name << how;
    };
    // The samples, however the build stores them.
    expectFormat(DecodeWave(waves[i].wave), " as SDL decodes it");
    // The committed file itself, unless the build makes the waves smaller.
    if (!VORTAN_SMALL_ASSETS) expectFormat(ReadWave(waves[i].wave), " as stored");
  }
}

// ---- window pictures ----

TEST(GameScreenPictures, SplashMenuAndIconDecodeAtTheTablesSizes) {
  const auto& splashFacts = data::FactsOf("splash.jpg");
  const auto splash =
      platform::DecodeJpeg(data::SplashJpg(), splashFacts.width, splashFacts.height);
  EXPECT_EQ(splash.width, splashFacts.width);
  EXPECT_EQ(splash.height, splashFacts.height);

  const struct {
    const char* file;
    std::span<const std::uint8_t> bytes;
  } bitmaps[] = {{"menu.bmp", data::MenuBmp()}, {"icon.bmp", data::IconBmp()}};
  for (const auto& b : bitmaps) {
    const auto& f = data::FactsOf(b.file);
    ASSERT_GE(b.bytes.size(), 54u) << b.file;
    EXPECT_EQ(Le(b.bytes, 28, 2), static_cast<std::uint32_t>(data::BitsPerPixelOf(f.format)))
        << b.file;
    const auto decoded = platform::DecodeBmp(b.bytes);
    EXPECT_EQ(decoded.width, f.width) << b.file;
    EXPECT_EQ(decoded.height, f.height) << b.file;
  }
}

}  // namespace
}  // namespace vortan
