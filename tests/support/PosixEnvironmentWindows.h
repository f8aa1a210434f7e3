#pragma once

// The tests set and clear environment variables the POSIX way; Windows' C runtime has
// _putenv_s, which changes the process's environment too, where SDL reads it. The Windows build
// puts this header before every test source (windows/CMakeLists.txt).
#include <cstdlib>

inline int setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && std::getenv(name)) return 0;
  return _putenv_s(name, value);
}

// An empty value removes the variable.
inline int unsetenv(const char* name) {
  return _putenv_s(name, "");
}
