#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/decoders/PictureDecoder.h"
#include "platform/engine/Error.h"

namespace {

// The sizes of the JPEG pictures the game decodes: two storeys and the splash.
struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{62, 32}, {64, 32}, {800, 600}};

}  // namespace

// Any bytes given to the JPEG decoder either decode to the asked size or raise a PlatformError.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const Size s : kSizes) {
    try {
      const auto picture = vortan::platform::DecodeJpeg(std::span(data, size), s.width, s.height);
      if (picture.width != s.width || picture.height != s.height ||
          picture.pixels.size() != static_cast<std::size_t>(s.width) * s.height)
        __builtin_trap();
    } catch (const vortan::platform::PlatformError&) {
    }
  }
  return 0;
}
