/*
 * Where the library is linked into the program, keeps only its name; looking up an address throws.
 */
#include "platform/engine/Error.h"
#include "platform/sdl/LateLibrary.h"

namespace vortan::platform {

LateLibrary::LateLibrary(std::string soname) : soname_(std::move(soname)) {}

void* LateLibrary::Address(const char* name) const {
  throw PlatformError(soname_ + " is linked in: " + name + " is called directly");
}

}  // namespace vortan::platform
