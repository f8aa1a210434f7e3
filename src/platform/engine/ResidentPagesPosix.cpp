/*
 * Gives memory back through madvise and glibc's malloc controls.
 */
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/engine/ResidentPages.h"

namespace vortan::platform {

void ReleasePages(std::span<const std::uint8_t> bytes) {
  static const auto kPage = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  // Start rounds up and end down: with 4096-byte pages, 10000 bytes at 5000 give 8192 to 12288;
  // without a whole page, end is not above begin.
  const auto begin = (reinterpret_cast<std::uintptr_t>(bytes.data()) + kPage - 1) & ~(kPage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(bytes.data()) + bytes.size()) & ~(kPage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_PAGEOUT);
}

void GiveBackLargeBlocksAtOnce() {
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

void ReturnFreedPages() {
  // 0 asks for no extra padding at the heap's top.
  malloc_trim(0);
}

}  // namespace vortan::platform
