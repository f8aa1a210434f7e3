#include <dlfcn.h>

#include "platform/engine/Error.h"
#include "platform/system/LateLibrary.h"

namespace vortan::platform {

LateLibrary::LateLibrary(const char* soname) : soname_(soname) {
  // Every function is bound now: a missing one is found here, not in the middle of play.
  handle_ = dlopen(soname_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* reason = dlerror();
    throw PlatformError("Cannot open " + soname_ + ": " + (reason ? reason : "not found"));
  }
}

void* LateLibrary::Address(const char* name) const {
  dlerror();
  void* address = dlsym(handle_, name);
  if (!address) throw PlatformError(soname_ + " has no " + name);
  return address;
}

}  // namespace vortan::platform
