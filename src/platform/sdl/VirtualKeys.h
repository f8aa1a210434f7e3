#pragma once

#include "platform/engine/KeyCodes.h"

namespace vortan::platform {

// The Windows virtual-key code (1 to 255) of the key at an SDL scancode, or 0 when it has none.
// The numeric-pad digits give their numeric-pad codes whatever the NumLock state; both Enter
// keys give 13.
int VirtualKeyFromScancode(int scancode);

}  // namespace vortan::platform
