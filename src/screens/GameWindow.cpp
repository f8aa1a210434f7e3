#include "screens/GameWindow.h"

#include "data/Images.h"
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
                       const platform::Pixmap& icon, std::function<void()> terminate,
                       Choices choices)
    : window_(window),
      clock_(devices.clock),
      form_(game::FormServices{devices.clock, devices.font, devices.sound, devices.keys,
                               devices.joystick, data::ImageItems(platform::DecodePicture),
                               data::WaveItems(), choices.keyAssigns, terminate}),
      menu_(form_, platform::DecodeBmp(data::MenuBmp()), devices.font, devices.openUrl),
      mute_(devices.sound, choices.muted),
      onMutedChange_(std::move(choices.onMutedChange)),
      font_(devices.font) {
  form_.DXWaveList1.SetVolumes("MenuMusic", choices.musicVolume, choices.effectsVolume);
  platform::ReleasePages(data::MenuBmp());  // decoded into the menu's picture
  window_.SetIcon(icon);
  // M is the window's, in the menu and in play; the game's own keys never see it.
  window_.OnKeyDown = [this](int key) {
    if (key != 'M') form_.FormKeyDown(static_cast<std::uint16_t>(key));
  };
  window_.OnKeyPressed = [this](int key) {
    if (key == 'M') ToggleMute();
  };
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

GameWindow::GameWindow(Devices devices, platform::DesktopWindow& window,
                       const platform::Pixmap& icon, std::function<void()> terminate)
    : GameWindow(devices, window, icon, std::move(terminate), Choices{}) {}

GameWindow::~GameWindow() {
  form_.DXDraw1.Finalize();
}

void GameWindow::ToggleMute() {
  mute_.SetPlayerMuted(!mute_.PlayerMuted());
  if (onMutedChange_) onMutedChange_(mute_.PlayerMuted());
  if (!noticeScreen_) return;
  noticeScreen_->Show(mute_.PlayerMuted() ? "Sound off" : "Sound on");
  Repaint();
}

bool GameWindow::ShowNoticeFrame() {
  if (!noticeScreen_ || !noticeScreen_->Visible()) return false;
  overlayScreen_->Present(form_.DXDraw1.Surface(), {}, true);
  return true;
}

bool GameWindow::PadButtonDown(platform::PadButton button) {
  return screens::PadButtonDown(form_, menu_, button);
}

void GameWindow::Show(platform::Screen& screen) {
  window_.Show();
  noticeScreen_ = std::make_unique<platform::NoticeScreen>(screen, font_, clock_);
  overlayScreen_ =
      std::make_unique<platform::OverlayScreen>(*noticeScreen_, form_.Image321, menu_.Picture());
  form_.DXDraw1.Initialize(*overlayScreen_);
  shownAt_ = clock_.Millis();
  Repaint();
}

}  // namespace vortan::screens
