#include <malloc.h>
#include <windows.h>

#include "platform/engine/ResidentPages.h"

namespace vortan::platform {

void ReleasePages(std::span<const std::uint8_t> bytes) {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  const std::uintptr_t page = system.dwPageSize;
  const auto begin = (reinterpret_cast<std::uintptr_t>(bytes.data()) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(bytes.data()) + bytes.size()) & ~(page - 1);
  // Unlocking pages that were never locked takes them out of the working set, which is what is
  // wanted here: the call then "fails" with ERROR_NOT_LOCKED, having done it.
  if (end > begin) VirtualUnlock(reinterpret_cast<void*>(begin), end - begin);
}

// The C runtime's heap hands blocks of half a megabyte and more to the system on its own; below
// that there is no bound to set.
void GiveBackLargeBlocksAtOnce() {}

void ReturnFreedPages() {
  _heapmin();
}

}  // namespace vortan::platform
