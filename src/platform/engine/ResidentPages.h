#pragma once

#include <cstdint>
#include <span>

// Giving memory back to the system. Each system has its own file (ResidentPagesPosix.cpp,
// ResidentPagesWindows.cpp, ResidentPagesBrowser.cpp), chosen by the build.
namespace vortan::platform {

// Asks the system to reclaim the memory pages that lie wholly inside bytes already decoded. Pages
// of the executable's built-in data are dropped and read again from the executable should they
// be needed; any other memory keeps its contents (at worst it is swapped out).
void ReleasePages(std::span<const std::uint8_t> bytes);

// Every block of a picture's size or more gets pages of its own, given back to the system the
// moment it is freed. Otherwise the allocator raises that bound after the first such block is
// freed and serves the next ones from its heap, where the temporaries of decoding (a bitmap
// before it becomes a picture, a wave before it is converted) stay resident after use and add up
// while the game window is made.
void GiveBackLargeBlocksAtOnce();

// Hands the pages of freed memory back to the system, where the allocator keeps them for reuse:
// after the splash's pictures are gone, before the game's are made.
void ReturnFreedPages();

}  // namespace vortan::platform
