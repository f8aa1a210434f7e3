#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vortan::webwaves {

// The web page carries its waves in fewer bytes than the desktop game: 16-bit samples become
// 4-bit IMA ADPCM (a quarter of the bytes) or 8-bit mu-law (half), at their own rate. The page's
// SDL decodes both for sound chunks; the mixer's music reader, which streams the long menu music,
// reads mu-law but no ADPCM.

// A RIFF WAVE of mono 16-bit samples at `rate`, as IMA ADPCM in blocks of `blockBytes` (a multiple
// of 4, at least 8); the last block is filled out with silence, and a fact chunk gives the true
// length.
std::vector<std::uint8_t> ImaAdpcmWave(std::span<const std::int16_t> samples, std::uint32_t rate,
                                       std::uint32_t blockBytes);

// A RIFF WAVE of mono 16-bit samples at `rate`, as 8-bit mu-law.
std::vector<std::uint8_t> MuLawWave(std::span<const std::int16_t> samples, std::uint32_t rate);

// One sample as mu-law (G.711), and back.
std::uint8_t MuLaw(std::int16_t sample);
std::int16_t FromMuLaw(std::uint8_t code);

}  // namespace vortan::webwaves
