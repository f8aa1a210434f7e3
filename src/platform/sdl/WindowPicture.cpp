#include "platform/sdl/WindowPicture.h"

namespace vortan::platform {

WindowPicture::WindowPicture(TWindow& window, const Pixmap& picture)
    : picture_(picture), presenter_(MakePresenter(window.Handle())) {}

void WindowPicture::Paint() {
  const TRect all = picture_.Bounds();
  if (presenter_->Draw(picture_, std::span(&all, 1))) presenter_->Show();
}

}  // namespace vortan::platform
