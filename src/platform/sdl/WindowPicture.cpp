#include "platform/sdl/WindowPicture.h"

namespace vortan::platform {

WindowPicture::WindowPicture(TWindow& window, const Pixmap& picture)
    : window_(window), picture_(picture), presenter_(MakePresenter(window.Handle())) {}

void WindowPicture::Paint() {
  if (presenter_->Draw(picture_)) presenter_->Show();
}

}  // namespace vortan::platform
