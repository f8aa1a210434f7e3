#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Error.h"
#include "platform/system/LateLibrary.h"

namespace vortan {
namespace {

using platform::LateLibrary;
using platform::PlatformError;

// This test program links the mixer and the font engine: opening them by name must give the very
// functions it already has, or the game's sound and its tests would talk to two mixers.
TEST(LateLibrary, OpensTheLibraryTheProcessAlreadyHas) {
  const LateLibrary mixer("libSDL2_mixer-2.0.so.0");
  EXPECT_EQ(VORTAN_LATE_FUNCTION(mixer, Mix_MasterVolume), &Mix_MasterVolume);
  const LateLibrary ttf("libSDL2_ttf-2.0.so.0");
  EXPECT_EQ(VORTAN_LATE_FUNCTION(ttf, TTF_Init), &TTF_Init);
}

TEST(LateLibrary, AMissingLibraryOrFunctionIsAnErrorThatNamesIt) {
  struct Case {
    const char* soname;
    const char* function;  // none: the library itself is missing
    const char* named;
  };
  const Case cases[] = {
      {"libvortan-no-such-library.so.0", nullptr, "libvortan-no-such-library.so.0"},
      {"libSDL2_mixer-2.0.so.0", "Mix_NoSuchFunction", "Mix_NoSuchFunction"},
  };
  for (const Case& c : cases) {
    try {
      const LateLibrary library(c.soname);
      if (c.function) library.Get<void (*)()>(c.function);
      ADD_FAILURE() << c.named << ": no error";
    } catch (const PlatformError& error) {
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace vortan
