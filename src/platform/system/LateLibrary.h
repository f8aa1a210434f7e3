#pragma once

#include <string>

namespace vortan::platform {

// A shared library the program opens by name when it first needs it, rather than the loader at
// the start: the sound mixer and the font engine bring some thirty libraries with them, whose
// loading and initialisers would otherwise come before the splash. Opened for good: it is never
// closed.
// Where the libraries are linked into the program instead (the web page, and the Windows
// executable, which stands alone), the build defines VORTAN_LIBRARIES_LINKED_IN and takes
// LateLibraryLinked.cpp in place of LateLibraryDl.cpp: nothing is opened, and a function is the
// function itself.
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
#ifndef VORTAN_LIBRARIES_LINKED_IN
  void* handle_ = nullptr;
#endif
};

}  // namespace vortan::platform

// The library's function `name`, with its declared type; the function itself where the library
// is linked in.
#ifdef VORTAN_LIBRARIES_LINKED_IN
#define VORTAN_LATE_FUNCTION(library, name) (static_cast<void>(library), &name)
#else
#define VORTAN_LATE_FUNCTION(library, name) (library).Get<decltype(&name)>(#name)
#endif
