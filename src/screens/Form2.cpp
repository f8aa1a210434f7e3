#include "screens/Form2.h"

#include "platform/controls/DrawPicture.h"
#include "platform/engine/Color.h"

namespace vortan::screens {

namespace {

// Image1: the picture control, as large as its picture, at the window's top-left corner.
constexpr int kImage1Width = 800;
constexpr int kImage1Height = 600;

platform::Pixmap ClientArea(platform::Pixmap picture) {
  // A picture of the client area's size is shown as it is; any other is clipped or bordered,
  // never scaled, since the window fits what it is given.
  if (picture.width == TForm2::ClientWidth && picture.height == TForm2::ClientHeight)
    return picture;
  platform::Pixmap area(TForm2::ClientWidth, TForm2::ClientHeight, platform::kButtonFaceColour);
  platform::DrawPicture(area, picture, 0, 0);
  return area;
}

}  // namespace

platform::WindowSettings TForm2::Settings() {
  // Made hidden and shown once painted: the way to paint it is chosen for the hidden window.
  return {Caption, ClientWidth, ClientHeight, /*bordered=*/false, /*visible=*/false};
}

TForm2::TForm2(std::unique_ptr<platform::DesktopWindow> window,
               std::unique_ptr<platform::PicturePainter> painter, platform::Pixmap picture,
               const platform::Pixmap& icon, std::function<void()> dismissed)
    : clientArea_(ClientArea(std::move(picture))),
      window_(std::move(window)),
      painter_(std::move(painter)),
      dismissed_(std::move(dismissed)) {
  window_->SetIcon(icon);
  window_->OnKeyDown = [this](int) { FormKeyDown(); };
  window_->OnMouseDown = [this](platform::TMouseButton, int x, int y) {
    if (x < kImage1Width && y < kImage1Height)
      Image1MouseDown();
    else
      FormMouseDown();
  };
  window_->OnExpose = [this] {
    if (!hidden_) painter_->Paint(clientArea_);
  };
  // Closing the splash is no way out of the program: it stays until a key or button.
  window_->OnClose = [] {};
  // Painted once shown: the pixels of a window not yet on the screen are not kept.
  window_->Show();
  painter_->Paint(clientArea_);
}

void TForm2::FormKeyDown() {
  Dismiss();
}
void TForm2::FormMouseDown() {
  Dismiss();
}
void TForm2::Image1MouseDown() {
  Dismiss();
}

void TForm2::PadButtonDown() {
  Dismiss();
}

void TForm2::Dismiss() {
  // Events already queued for the splash come after it has gone; they change nothing.
  if (hidden_) return;
  hidden_ = true;
  window_->Hide();
  // Hidden for good: its pixels are given back before the game window loads its own pictures.
  clientArea_ = platform::Pixmap();
  if (dismissed_) dismissed_();
}

}  // namespace vortan::screens
