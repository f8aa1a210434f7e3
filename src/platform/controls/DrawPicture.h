#pragma once

#include "platform/engine/Pixmap.h"

namespace vortan::platform {

// Copies a picture unscaled with its top-left pixel at (left, top), clipped to the target: what
// a picture control shows of an opaque picture larger or smaller than itself.
void DrawPicture(Pixmap& target, const Pixmap& picture, int left, int top);

}  // namespace vortan::platform
