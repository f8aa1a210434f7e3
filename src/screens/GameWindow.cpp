#include "screens/GameWindow.h"

#include "data/Images.h"
#include "data/KeyTable.h"
#include "data/ScreenPictures.h"
#include "data/Sounds.h"
#include "platform/decoders/PictureDecoder.h"
#include "platform/engine/ResidentPages.h"
#include "platform/sdl/OpenUrl.h"
#include "screens/PadCommands.h"

namespace vortan::screens {

platform::WindowSettings GameWindow::Settings(bool fullScreen) {
  return {.caption = game::TForm1::Caption,
          .clientWidth = game::TForm1::ClientWidth,
          .clientHeight = game::TForm1::ClientHeight,
          .bordered = true,
          .visible = false,
          .resizable = true,
          .fullScreen = fullScreen,
          .fullScreenKeys = true};
}

GameWindow::GameWindow(Devices devices, platform::DesktopWindow& window,
                       const platform::Pixmap& icon, std::function<void()> terminate)
    : window_(window),
      clock_(devices.clock),
      form_(game::FormServices{devices.clock, devices.font, devices.sound, devices.keys,
                               devices.joystick, data::ImageItems(platform::DecodePicture),
                               data::WaveItems(), data::KeyAssigns(), terminate}),
      menu_(form_, platform::DecodeBmp(data::MenuBmp()), devices.font, devices.openUrl) {
  platform::ReleasePages(data::MenuBmp());  // decoded into the menu's picture
  window_.SetIcon(icon);
  window_.OnKeyDown = [this](int key) { form_.FormKeyDown(static_cast<std::uint16_t>(key)); };
  window_.OnMouseMove = [this](int x, int y) {
    menu_.MouseMove(x, y);
    ShowCursor();
  };
  window_.OnMouseDown = [this](platform::TMouseButton button, int x, int y) {
    menu_.MouseDown(x, y, button);
  };
  window_.OnMouseUp = [this](platform::TMouseButton button, int x, int y) {
    menu_.MouseUp(x, y, button);
  };
  window_.OnClose = std::move(terminate);
  window_.OnExpose = [this] { Repaint(); };
  // The tint and the overlay's coming and going show at once, also while the timer is off.
  menu_.OnChange = [this] { Repaint(); };
  form_.Image321.OnVisibleChange = [this] {
    Repaint();
    ShowCursor();  // no hand over the play field
  };
}

GameWindow::~GameWindow() {
  form_.DXDraw1.Finalize();
}

bool GameWindow::PadButtonDown(platform::PadButton button) {
  return screens::PadButtonDown(form_, menu_, button);
}

void GameWindow::Show(platform::Screen& screen) {
  window_.Show();
  overlayScreen_ =
      std::make_unique<platform::OverlayScreen>(screen, form_.Image321, menu_.Picture());
  form_.DXDraw1.Initialize(*overlayScreen_);
  shownAt_ = clock_.Millis();
  Repaint();
}

}  // namespace vortan::screens
