#include "platform/engine/ResidentPages.h"

// A web page's memory only ever grows: there is nothing to hand back.
namespace vortan::platform {

void ReleasePages(std::span<const std::uint8_t>) {}

void GiveBackLargeBlocksAtOnce() {}

void ReturnFreedPages() {}

}  // namespace vortan::platform
