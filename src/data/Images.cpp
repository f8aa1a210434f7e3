#include "data/Images.h"

#include "data/Assets.h"

namespace vortan::data {

namespace {

using platform::PictureFormat;
using platform::RgbColor;
using platform::TColor;

struct ImageDef {
  const char* name;
  Asset file;
  PictureFormat format;
  int width, height;
  int patternWidth, patternHeight;
  bool transparent;
  TColor transparentColor;
};

constexpr PictureFormat kBmp = PictureFormat::Bmp;
constexpr PictureFormat kJpeg = PictureFormat::Jpeg;
constexpr TColor kExplosionKey = RgbColor(252, 0, 252);

// clNone is no colour of its own: its low three bytes make white.
constexpr ImageDef kImages[] = {
    {"biplan", Asset::BiplanBmp, kBmp, 216, 52, 108, 52, true, platform::clWhite},
    // The sky is never keyed; its key colour is set but not applied.
    {"bgr", Asset::BgrBmp, kBmp, 800, 600, 0, 0, false, RgbColor(124, 146, 195)},
    {"pribori", Asset::PriboriBmp, kBmp, 800, 162, 0, 0, true, RgbColor(76, 53, 45)},
    {"bomba", Asset::BombaBmp, kBmp, 60, 30, 30, 30, true, platform::clWhite},
    {"expl", Asset::ExplBmp, kBmp, 128, 16, 16, 16, true, kExplosionKey},
    {"boss", Asset::BossBmp, kBmp, 62, 32, 0, 0, true, platform::clWhite},
    // The desktop colour as key, so that the black rows of the strip are drawn.
    {"ground", Asset::GroundBmp, kBmp, 800, 16, 0, 0, true, platform::clBackground},
    {"GBOSS", Asset::GbossBmp, kBmp, 62, 32, 0, 0, true, platform::clNone},
    {"airexpl", Asset::AirexplBmp, kBmp, 620, 62, 62, 62, true, kExplosionKey},
    {"tree", Asset::TreeBmp, kBmp, 18, 36, 0, 0, true, platform::clWhite},
    {"fuel", Asset::FuelBmp, kBmp, 64, 37, 0, 0, true, platform::clWhite},
    {"biplandown", Asset::BiplandownBmp, kBmp, 110, 54, 0, 0, true, platform::clWhite},
    {"bboss", Asset::BbossBmp, kBmp, 62, 32, 0, 0, true, RgbColor(134, 78, 92)},
    {"aboss", Asset::AbossJpg, kJpeg, 62, 32, 0, 0, true, RgbColor(196, 179, 163)},
    {"wboss", Asset::WbossJpg, kJpeg, 64, 32, 0, 0, true, RgbColor(96, 82, 97)},
};

}  // namespace

std::vector<platform::TPictureCollectionItem> ImageItems(platform::PictureDecoder decode) {
  std::vector<platform::TPictureCollectionItem> items;
  items.reserve(std::size(kImages));
  for (const ImageDef& d : kImages)
    items.emplace_back(
        platform::TPictureCollectionItem::Settings{d.name, d.patternWidth, d.patternHeight,
                                                   d.transparent, d.transparentColor},
        platform::PictureSource{d.format, Embedded(d.file), d.width, d.height, decode});
  return items;
}

}  // namespace vortan::data
