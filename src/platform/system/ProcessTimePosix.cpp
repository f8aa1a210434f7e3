/*
 * Reads the processor time clock of the whole process and cuts it to microseconds.
 */
#include <time.h>

#include "platform/system/ProcessTime.h"

namespace vortan::platform {

long long ProcessCpuMicros() {
  timespec used{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  return used.tv_sec * 1'000'000LL + used.tv_nsec / 1000;
}

}  // namespace vortan::platform
