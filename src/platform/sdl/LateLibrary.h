#pragma once

#include <string>

namespace vortan::platform {

// A shared library the program opens by name when it first needs it, rather than the loader at
// the start: the sound mixer and the font engine bring some thirty libraries with them, whose
// loading and initialisers would otherwise come before the splash. Opened for good: it is never
// closed.
class LateLibrary {
 public:
  // Raises a PlatformError naming the library when it cannot be opened. The name is taken as the
  // string it is, so that the name stays whole among the program's strings, where the package's
  // test finds the libraries it must depend on.
  explicit LateLibrary(const char* soname);

  // The function of that name; raises a PlatformError when the library has none.
  template <typename Function>
  Function Get(const char* name) const {
    return reinterpret_cast<Function>(Address(name));
  }
  const std::string& Soname() const { return soname_; }

 private:
  void* Address(const char* name) const;

  std::string soname_;
#ifndef __EMSCRIPTEN__
  void* handle_ = nullptr;  // a web page links the library in and opens nothing
#endif
};

}  // namespace vortan::platform

// The library's function `name`, with its declared type. A web page has every library linked in:
// there it is the function itself.
#ifdef __EMSCRIPTEN__
#define VORTAN_LATE_FUNCTION(library, name) (static_cast<void>(library), &name)
#else
#define VORTAN_LATE_FUNCTION(library, name) (library).Get<decltype(&name)>(#name)
#endif
