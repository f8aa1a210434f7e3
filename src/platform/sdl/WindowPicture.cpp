/*
 * Gives the presenter the whole picture as a single rectangle, and shows it only when Draw returns
 * true.
 */
#include "platform/sdl/WindowPicture.h"

namespace vortan::platform {

WindowPicture::WindowPicture(TWindow& window, PresenterMaker make)
    : presenter_(make(window.Handle())) {}

void WindowPicture::Paint(const Pixmap& picture) {
  const TRect all = picture.Bounds();
  if (presenter_->Draw(picture, std::span(&all, 1))) presenter_->Show();
}

}  // namespace vortan::platform
