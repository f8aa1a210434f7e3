/*
 * Gives the rest of the program the bytes of the files linked into the executable, without opening
 * or copying anything at run time. Each file is bounded by a pair of linker symbols, the pairs are
 * gathered in a table, and Embedded picks a row by the numeric value of the Asset. A new file
 * therefore needs its symbols declared, a table row and an enumerator, the last two at the same
 * position.
 */
#include "data/Assets.h"

#include <iterator>

// The symbols that Assets.S puts around each file.
extern "C" {
// Declared as arrays, so that a name stands for the address of its label; declared as pointers,
// the file's first bytes would be read as an address. C linkage keeps the names unmangled, to
// match the assembler's labels.
extern const std::uint8_t vortan_asset_biplan_bmp[], vortan_asset_biplan_bmp_end[];
extern const std::uint8_t vortan_asset_bgr_bmp[], vortan_asset_bgr_bmp_end[];
extern const std::uint8_t vortan_asset_pribori_bmp[], vortan_asset_pribori_bmp_end[];
extern const std::uint8_t vortan_asset_bomba_bmp[], vortan_asset_bomba_bmp_end[];
extern const std::uint8_t vortan_asset_expl_bmp[], vortan_asset_expl_bmp_end[];
extern const std::uint8_t vortan_asset_boss_bmp[], vortan_asset_boss_bmp_end[];
extern const std::uint8_t vortan_asset_ground_bmp[], vortan_asset_ground_bmp_end[];
extern const std::uint8_t vortan_asset_gboss_bmp[], vortan_asset_gboss_bmp_end[];
extern const std::uint8_t vortan_asset_airexpl_bmp[], vortan_asset_airexpl_bmp_end[];
extern const std::uint8_t vortan_asset_tree_bmp[], vortan_asset_tree_bmp_end[];
extern const std::uint8_t vortan_asset_fuel_bmp[], vortan_asset_fuel_bmp_end[];
extern const std::uint8_t vortan_asset_biplandown_bmp[], vortan_asset_biplandown_bmp_end[];
extern const std::uint8_t vortan_asset_bboss_bmp[], vortan_asset_bboss_bmp_end[];
extern const std::uint8_t vortan_asset_aboss_jpg[], vortan_asset_aboss_jpg_end[];
extern const std::uint8_t vortan_asset_wboss_jpg[], vortan_asset_wboss_jpg_end[];
extern const std::uint8_t vortan_asset_splash_jpg[], vortan_asset_splash_jpg_end[];
extern const std::uint8_t vortan_asset_menu_bmp[], vortan_asset_menu_bmp_end[];
extern const std::uint8_t vortan_asset_icon_bmp[], vortan_asset_icon_bmp_end[];
extern const std::uint8_t vortan_asset_biplansound_wav[], vortan_asset_biplansound_wav_end[];
extern const std::uint8_t vortan_asset_snd_wav[], vortan_asset_snd_wav_end[];
extern const std::uint8_t vortan_asset_bombsound_wav[], vortan_asset_bombsound_wav_end[];
extern const std::uint8_t vortan_asset_expl_wav[], vortan_asset_expl_wav_end[];
extern const std::uint8_t vortan_asset_load_wav[], vortan_asset_load_wav_end[];
extern const std::uint8_t vortan_asset_menumusic_wav[], vortan_asset_menumusic_wav_end[];
extern const std::uint8_t vortan_asset_biplanedown_wav[], vortan_asset_biplanedown_wav_end[];
extern const std::uint8_t vortan_asset_biplanexpl_wav[], vortan_asset_biplanexpl_wav_end[];
}

namespace vortan::data {

namespace {

// A half-open range: end is one past the file's last byte and must not be read, and end - begin is
// the size.
struct Bounds {
  const std::uint8_t* begin;
  const std::uint8_t* end;
};

// In the order of Asset.
const Bounds kFiles[] = {
    {vortan_asset_biplan_bmp, vortan_asset_biplan_bmp_end},
    {vortan_asset_bgr_bmp, vortan_asset_bgr_bmp_end},
    {vortan_asset_pribori_bmp, vortan_asset_pribori_bmp_end},
    {vortan_asset_bomba_bmp, vortan_asset_bomba_bmp_end},
    {vortan_asset_expl_bmp, vortan_asset_expl_bmp_end},
    {vortan_asset_boss_bmp, vortan_asset_boss_bmp_end},
    {vortan_asset_ground_bmp, vortan_asset_ground_bmp_end},
    {vortan_asset_gboss_bmp, vortan_asset_gboss_bmp_end},
    {vortan_asset_airexpl_bmp, vortan_asset_airexpl_bmp_end},
    {vortan_asset_tree_bmp, vortan_asset_tree_bmp_end},
    {vortan_asset_fuel_bmp, vortan_asset_fuel_bmp_end},
    {vortan_asset_biplandown_bmp, vortan_asset_biplandown_bmp_end},
    {vortan_asset_bboss_bmp, vortan_asset_bboss_bmp_end},
    {vortan_asset_aboss_jpg, vortan_asset_aboss_jpg_end},
    {vortan_asset_wboss_jpg, vortan_asset_wboss_jpg_end},
    {vortan_asset_splash_jpg, vortan_asset_splash_jpg_end},
    {vortan_asset_menu_bmp, vortan_asset_menu_bmp_end},
    {vortan_asset_icon_bmp, vortan_asset_icon_bmp_end},
    {vortan_asset_biplansound_wav, vortan_asset_biplansound_wav_end},
    {vortan_asset_snd_wav, vortan_asset_snd_wav_end},
    {vortan_asset_bombsound_wav, vortan_asset_bombsound_wav_end},
    {vortan_asset_expl_wav, vortan_asset_expl_wav_end},
    {vortan_asset_load_wav, vortan_asset_load_wav_end},
    {vortan_asset_menumusic_wav, vortan_asset_menumusic_wav_end},
    {vortan_asset_biplanedown_wav, vortan_asset_biplanedown_wav_end},
    {vortan_asset_biplanexpl_wav, vortan_asset_biplanexpl_wav_end},
};

}  // namespace

// The span owns nothing and stays valid for the whole run, as the bytes belong to the executable's
// image. The table holds only link-time addresses, so it is ready even for calls made during
// static initialisation.
std::span<const std::uint8_t> Embedded(Asset file) {
  // BiplanexplWav, the last enumerator, is 25, so 26 rows are required. Only the number is
  // compared, not the order; an enumerator added at the end has to replace BiplanexplWav here.
  static_assert(std::size(kFiles) == static_cast<std::size_t>(Asset::BiplanexplWav) + 1);
  // The enumerators count up from 0 without gaps: TreeBmp is 9 and takes the tenth row, the
  // tree's. The index is not checked at run time, so file must be a named enumerator.
  const Bounds& b = kFiles[static_cast<std::size_t>(file)];
  return {b.begin, b.end};
}

}  // namespace vortan::data
