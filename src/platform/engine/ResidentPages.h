#pragma once

#include <cstdint>
#include <span>

#ifndef __EMSCRIPTEN__
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace vortan::platform {

// Asks the system to reclaim the memory pages that lie wholly inside bytes already decoded. Pages
// of the executable's built-in data are dropped and read again from the executable should they
// be needed; any other memory keeps its contents (at worst it is swapped out).
inline void ReleasePages(std::span<const std::uint8_t> bytes) {
#ifdef __EMSCRIPTEN__
  // A web page's memory only ever grows: there is nothing to hand back.
  (void)bytes;
#else
  static const auto kPage = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = (reinterpret_cast<std::uintptr_t>(bytes.data()) + kPage - 1) & ~(kPage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(bytes.data()) + bytes.size()) & ~(kPage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_PAGEOUT);
#endif
}

// Every block of a picture's size or more gets pages of its own, given back to the system the
// moment it is freed. Otherwise the allocator raises that bound after the first such block is
// freed and serves the next ones from its heap, where the temporaries of decoding (a bitmap
// before it becomes a picture, a wave before it is converted) stay resident after use and add up
// while the game window is made.
inline void GiveBackLargeBlocksAtOnce() {
#ifndef __EMSCRIPTEN__
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

// Hands the pages of freed memory back to the system, where the allocator keeps them for reuse:
// after the splash's pictures are gone, before the game's are made.
inline void ReturnFreedPages() {
#ifndef __EMSCRIPTEN__
  malloc_trim(0);
#endif
}

}  // namespace vortan::platform
