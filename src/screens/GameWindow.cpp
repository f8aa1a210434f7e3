#include "screens/GameWindow.h"

#include "data/Images.h"
#include "data/KeyTable.h"
#include "data/ScreenPictures.h"
#include "data/Sounds.h"
#include "platform/decoders/PictureDecoder.h"
#include "platform/engine/KeyCodes.h"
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
      form_(game::FormServices{
          devices.clock, devices.font, devices.sound, devices.keys, devices.joystick,
          data::ImageItems(platform::DecodePicture), data::WaveItems(),
          devices.keyAssigns.empty() ? data::KeyAssigns() : devices.keyAssigns, terminate}),
      menu_(form_, platform::DecodeBmp(data::MenuBmp()), devices.font, devices.openUrl) {
  platform::ReleasePages(data::MenuBmp());  // decoded into the menu's picture
  window_.SetIcon(icon);
  window_.OnKeyDown = [this](int key) {
    if (feed_) {
      if (key == platform::VK_ESCAPE) terminate_();
      return;
    }
    if (recorder_) recorder_->Key(key);
    form_.FormKeyDown(static_cast<std::uint16_t>(key));
  };
  window_.OnMouseMove = [this](int x, int y) {
    if (feed_) return;
    // Only the menu heeds the mouse; moves over the play field would fill the file.
    if (recorder_ && form_.Image321.Visible()) recorder_->MouseMove(x, y);
    menu_.MouseMove(x, y);
    ShowCursor();
  };
  window_.OnMouseDown = [this](platform::TMouseButton button, int x, int y) {
    if (feed_) return;
    if (recorder_) recorder_->MouseDown(x, y);
    menu_.MouseDown(x, y, button);
  };
  window_.OnMouseUp = [this](platform::TMouseButton button, int x, int y) {
    if (feed_) return;
    menu_.MouseUp(x, y, button);
  };
  terminate_ = terminate;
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

void GameWindow::RecordTo(replay::ReplayRecorder& recorder) {
  recorder_ = &recorder;
  recorder.Attach(form_);
}

void GameWindow::PlayBack(replay::ReplayFeed& feed) {
  feed_ = &feed;
  feed.commands = {
      .key = [this](int vk) { form_.FormKeyDown(static_cast<std::uint16_t>(vk)); },
      .move = [this](int x, int y) { menu_.MouseMove(x, y); },
      .click = [this](int x, int y) { menu_.MouseDown(x, y); },
  };
}

bool GameWindow::PlaybackTick() {
  if (feed_->NextTick()) {
    form_.DXTimer1.DoIdle();
    return true;
  }
  if (!endShown_) form_.ShowStill("End of replay: Esc");
  endShown_ = true;
  return false;
}

bool GameWindow::PadButtonDown(platform::PadButton button) {
  if (feed_) return true;  // taken, and ignored
  // The pad's Start and Back are the Pause and Esc keys; its moves on the menu are not kept.
  if (recorder_ && button == platform::PadButton::Start) recorder_->Key(platform::VK_PAUSE);
  if (recorder_ && button == platform::PadButton::Back) recorder_->Key(platform::VK_ESCAPE);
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
