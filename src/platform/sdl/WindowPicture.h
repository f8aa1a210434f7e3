#pragma once

#include <memory>

#include "platform/engine/DesktopWindow.h"
#include "platform/engine/Pixmap.h"
#include "platform/sdl/Presenter.h"
#include "platform/sdl/Window.h"

namespace vortan::platform {

// Shows a still picture in a window, fitted to the window's size, by the path chosen for the
// window as it is when this is made (by make).
class WindowPicture : public PicturePainter {
 public:
  // Raises a PlatformError when no path can show pictures in the window.
  explicit WindowPicture(TWindow& window, PresenterMaker make = MakePresenter);

  void Paint(const Pixmap& picture) override;

 private:
  std::unique_ptr<Presenter> presenter_;
};

}  // namespace vortan::platform
