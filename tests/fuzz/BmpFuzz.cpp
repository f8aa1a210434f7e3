#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/decoders/PictureDecoder.h"
#include "platform/engine/Error.h"

// Any bytes given to the bitmap decoder either decode or raise a PlatformError.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto picture = vortan::platform::DecodeBmp(std::span(data, size));
    if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
      __builtin_trap();
  } catch (const vortan::platform::PlatformError&) {
  }
  return 0;
}
