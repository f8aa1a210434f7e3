#pragma once

#include <string_view>

#include "data/Assets.h"
#include "platform/engine/Color.h"

namespace vortan::data {

// How a picture file of src/data/assets is stored.
enum class PictureFile { Bmp4, Bmp24, Bmp32, Jpeg };

// The facts of one picture, in one place: the item list reads them, the art generator makes
// pictures of this size with these keys, and the tests check the files against them.
struct PictureFacts {
  const char* file;  // in src/data/assets
  Asset asset;
  PictureFile format;
  int width, height;
  int cellWidth, cellHeight;  // 0 x 0: a single cell, the whole picture
  const char* item;           // its name in the game window's image list; null for the others
  bool transparent;           // drawn keyed
  platform::TColor key;       // as the list stores it, system colours and clNone included
  bool seeThrough;            // key pixels mark see-through parts; else none is the key colour
};

namespace picture_facts_detail {
using platform::clBackground;
using platform::clNone;
using platform::clWhite;
using platform::RgbColor;
using enum PictureFile;
constexpr platform::TColor kExplosionKey = RgbColor(252, 0, 252);

// The image list's items first, in list order, then the windows' own pictures.
inline constexpr PictureFacts kTable[] = {
    // clang-format off
    // file            asset                 format size      cell     item          keyed  key                      see-through
    {"biplan.bmp",     Asset::BiplanBmp,     Bmp32, 216, 52,  108, 52, "biplan",     true,  clWhite,                  true},
    // The sky is never keyed; its key colour is set but not applied.
    {"bgr.bmp",        Asset::BgrBmp,        Bmp24, 800, 600, 0, 0,    "bgr",        false, RgbColor(124, 146, 195), false},
    {"pribori.bmp",    Asset::PriboriBmp,    Bmp24, 800, 162, 0, 0,    "pribori",    true,  RgbColor(76, 53, 45),    false},
    {"bomba.bmp",      Asset::BombaBmp,      Bmp24, 60, 30,   30, 30,  "bomba",      true,  clWhite,                  true},
    {"expl.bmp",       Asset::ExplBmp,       Bmp24, 128, 16,  16, 16,  "expl",       true,  kExplosionKey,            true},
    {"boss.bmp",       Asset::BossBmp,       Bmp24, 62, 32,   0, 0,    "boss",       true,  clWhite,                  false},
    // The desktop colour as key, so that the black rows of the strip are drawn.
    {"ground.bmp",     Asset::GroundBmp,     Bmp24, 800, 16,  0, 0,    "ground",     true,  clBackground,             false},
    // clNone is no colour of its own: its low three bytes make white.
    {"gboss.bmp",      Asset::GbossBmp,      Bmp24, 62, 32,   0, 0,    "GBOSS",      true,  clNone,                   false},
    {"airexpl.bmp",    Asset::AirexplBmp,    Bmp24, 620, 62,  62, 62,  "airexpl",    true,  kExplosionKey,            true},
    {"tree.bmp",       Asset::TreeBmp,       Bmp24, 18, 36,   0, 0,    "tree",       true,  clWhite,                  true},
    {"fuel.bmp",       Asset::FuelBmp,       Bmp24, 64, 37,   0, 0,    "fuel",       true,  clWhite,                  true},
    {"biplandown.bmp", Asset::BiplandownBmp, Bmp24, 110, 54,  0, 0,    "biplandown", true,  clWhite,                  true},
    {"bboss.bmp",      Asset::BbossBmp,      Bmp24, 62, 32,   0, 0,    "bboss",      true,  RgbColor(134, 78, 92),   false},
    {"aboss.jpg",      Asset::AbossJpg,      Jpeg,  62, 32,   0, 0,    "aboss",      true,  RgbColor(196, 179, 163), false},
    {"wboss.jpg",      Asset::WbossJpg,      Jpeg,  64, 32,   0, 0,    "wboss",      true,  RgbColor(96, 82, 97),    false},
    {"splash.jpg",     Asset::SplashJpg,     Jpeg,  800, 600, 0, 0,    nullptr,      false, 0,                        false},
    {"menu.bmp",       Asset::MenuBmp,       Bmp32, 800, 600, 0, 0,    nullptr,      false, 0,                        false},
    {"icon.bmp",       Asset::IconBmp,       Bmp4,  32, 32,   0, 0,    nullptr,      false, 0,                        false},
    // clang-format on
};
}  // namespace picture_facts_detail

inline constexpr auto& kPictureFacts = picture_facts_detail::kTable;

// The facts of `file`; a name not in the table is a fault (and no constant in a constant
// expression).
constexpr const PictureFacts& FactsOf(std::string_view file) {
  for (const PictureFacts& f : kPictureFacts)
    if (f.file == file) return f;
  throw "no such picture";
}

constexpr int CellWidthOf(const PictureFacts& f) {
  return f.cellWidth ? f.cellWidth : f.width;
}
constexpr int CellHeightOf(const PictureFacts& f) {
  return f.cellHeight ? f.cellHeight : f.height;
}
// Bits per pixel of a bitmap file; 0 for a JPEG.
constexpr int BitsPerPixelOf(PictureFile format) {
  switch (format) {
    case PictureFile::Bmp4:
      return 4;
    case PictureFile::Bmp24:
      return 24;
    case PictureFile::Bmp32:
      return 32;
    case PictureFile::Jpeg:
      break;
  }
  return 0;
}
// The colour the key stands for in a picture's pixels.
constexpr platform::Pixel KeyPixelOf(const PictureFacts& f) {
  return platform::ColorToPixel(f.key);
}

}  // namespace vortan::data
