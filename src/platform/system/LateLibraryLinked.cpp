/*
 * Keeps the library's name and opens nothing; asking for a function by name always raises a
 * PlatformError.
 */
#include "platform/engine/Error.h"
#include "platform/system/LateLibrary.h"

namespace vortan::platform {

LateLibrary::LateLibrary(const char* soname) : soname_(soname) {}

void* LateLibrary::Address(const char* name) const {
  throw PlatformError(soname_ + " is linked in: " + name + " is called directly");
}

}  // namespace vortan::platform
