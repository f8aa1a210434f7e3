#pragma once

#include <cstdint>
#include <span>

namespace vortan::data {

// The files of src/data/assets, as embedded into the executable by Assets.S.
enum class Asset {
  BiplanBmp,
  BgrBmp,
  PriboriBmp,
  BombaBmp,
  ExplBmp,
  BossBmp,
  GroundBmp,
  GbossBmp,
  AirexplBmp,
  TreeBmp,
  FuelBmp,
  BiplandownBmp,
  BbossBmp,
  AbossJpg,
  WbossJpg,
  SplashJpg,
  MenuBmp,
  IconBmp,
  BiplansoundWav,
  SndWav,
  BombsoundWav,
  ExplWav,
  LoadWav,
  MenumusicWav,
  BiplanedownWav,
  BiplanexplWav,
};

std::span<const std::uint8_t> Embedded(Asset file);

}  // namespace vortan::data
