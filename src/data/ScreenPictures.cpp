/*
 * Each function looks its picture up by Asset value and returns a view of the embedded bytes.
 */
#include "data/ScreenPictures.h"

#include "data/Assets.h"

namespace vortan::data {

std::span<const std::uint8_t> SplashJpg() {
  return Embedded(Asset::SplashJpg);
}
std::span<const std::uint8_t> MenuBmp() {
  return Embedded(Asset::MenuBmp);
}
std::span<const std::uint8_t> IconBmp() {
  return Embedded(Asset::IconBmp);
}

}  // namespace vortan::data
