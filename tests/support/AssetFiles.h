#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Pixmap.h"

namespace vortan::testing {

// Plain readers for the committed picture and sound files, independent of the game's own
// loaders, so the asset tests judge the files themselves.

std::vector<std::uint8_t> ReadAssetFile(const std::string& name);

struct Bitmap {
  platform::Pixmap pixels;
  int bitsPerPixel = 0;
  int paletteSize = 0;
  bool everyAlphaOpaque = true;  // 32-bit only: every fourth byte is 255
};
// An uncompressed device-independent bitmap (1, 4, 8, 24 or 32 bits per pixel); nothing for
// anything else.
std::optional<Bitmap> DecodeBmp(std::span<const std::uint8_t> bytes);

// A three-component JPEG, decoded with libjpeg's default settings.
std::optional<platform::Pixmap> DecodeJpeg(std::span<const std::uint8_t> bytes);

struct Wave {
  int formatTag = 0;
  int channels = 0;
  int rate = 0;
  int byteRate = 0;
  int blockAlign = 0;
  int bits = 0;
  std::vector<std::string> chunks;  // chunk ids in file order
  std::span<const std::uint8_t> data;
  bool riffSizeMatches = false;  // the RIFF size covers the file exactly
};
std::optional<Wave> DecodeWave(std::span<const std::uint8_t> bytes);

// The samples of a mono wave as signed values: 16-bit as they are, 8-bit re-centred on 0.
std::vector<int> Samples(const Wave& wave);

}  // namespace vortan::testing
