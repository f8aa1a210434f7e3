#include "platform/sdl/LateLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include "platform/engine/Error.h"

namespace vortan::platform {

#ifdef __EMSCRIPTEN__

LateLibrary::LateLibrary(const char* soname) : soname_(soname) {}

void* LateLibrary::Address(const char* name) const {
  throw PlatformError(soname_ + " is linked in: " + name + " is called directly");
}

#else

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

#endif

}  // namespace vortan::platform
