#include "screens/GameWindow.h"

#include "data/Images.h"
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
  // M is the window's, in the menu and in play; the game's own keys never see it. A playback
  // heeds Esc alone.
  window_.OnKeyDown = [this](int key) {
    if (feed_) {
      if (key == platform::VK_ESCAPE) terminate_();
      return;
    }
    if (key == 'M') return;
    if (recorder_) recorder_->Key(key);
    form_.FormKeyDown(static_cast<std::uint16_t>(key));
  };
  window_.OnKeyPressed = [this](int key) {
    if (key == 'M' && !feed_) ToggleMute();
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

GameWindow::GameWindow(Devices devices, platform::DesktopWindow& window,
                       const platform::Pixmap& icon, std::function<void()> terminate)
    : GameWindow(devices, window, icon, std::move(terminate), Choices{}) {}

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
  if (feed_) return true;  // taken, and ignored
  // The pad's Start and Back are the Pause and Esc keys; its moves on the menu are not kept.
  if (recorder_ && button == platform::PadButton::Start) recorder_->Key(platform::VK_PAUSE);
  if (recorder_ && button == platform::PadButton::Back) recorder_->Key(platform::VK_ESCAPE);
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
