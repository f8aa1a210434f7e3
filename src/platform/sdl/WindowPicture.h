#pragma once

#include <memory>

#include "platform/engine/Pixmap.h"
#include "platform/sdl/Presenter.h"
#include "platform/sdl/Window.h"

namespace vortan::platform {

// Shows a still picture in a window, fitted to the window's size: what a window needs whose
// picture only has to be put back when the desktop asks.
class WindowPicture {
 public:
  // Raises a PlatformError when no path can show pictures in the window.
  WindowPicture(TWindow& window, const Pixmap& picture);

  void Paint();

 private:
  const Pixmap& picture_;
  std::unique_ptr<Presenter> presenter_;
};

}  // namespace vortan::platform
