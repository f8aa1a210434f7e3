#pragma once

#include "platform/engine/Pixmap.h"
#include "platform/sdl/Window.h"

namespace vortan::platform {

// Shows a still picture in a window through the window's own pixel buffer, without a renderer:
// what a window needs whose picture only has to be put back when the desktop asks.
class WindowPicture {
 public:
  WindowPicture(TWindow& window, const Pixmap& picture);

  // Copies the picture into the client area from its top-left corner, clipped to it.
  void Paint();

 private:
  TWindow& window_;
  const Pixmap& picture_;
};

}  // namespace vortan::platform
