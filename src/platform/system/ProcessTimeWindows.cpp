#include <windows.h>

#include "platform/system/ProcessTime.h"

namespace vortan::platform {

namespace {

long long Hundreds(const FILETIME& time) {
  return (static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

// Kernel and user time, counted in hundreds of nanoseconds.
long long ProcessCpuMicros() {
  FILETIME created{}, ended{}, kernel{}, user{};
  if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) return 0;
  return (Hundreds(kernel) + Hundreds(user)) / 10;
}

}  // namespace vortan::platform
