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
      form_(game::FormServices{
          devices.clock, devices.font, devices.sound, devices.keys, devices.joystick,
          data::ImageItems(platform::DecodePicture), data::WaveItems(),
          choices.keyAssigns ? *choices.keyAssigns : data::KeyAssigns(choices.settings.keys),
          terminate}),
      menu_(form_, platform::DecodeBmp(data::MenuBmp()), devices.font, devices.openUrl),
      mute_(devices.sound, choices.settings.muted),
      onChange_(std::move(choices.onChange)),
      onOptionsClosed_(std::move(choices.onOptionsClosed)),
      keyName_(devices.keyName),
      options_(menu_.Picture(), devices.font, keyName_),
      settings_(choices.settings),
      fullScreenOption_(choices.fullScreenElsewhere.empty()),
      font_(devices.font) {
  form_.DXWaveList1.SetVolumes("MenuMusic", settings_.musicVolume, settings_.effectsVolume);
  // The player's keys as the input map holds them, in the rows of the two actions.
  const auto& assigns = form_.DXInput1.Keyboard.Assigns;
  for (int slot = 0; slot < platform::kKeysPerAction; ++slot) {
    playerKeys_.bomb[slot] = assigns[static_cast<std::size_t>(platform::InputState::Down)][slot];
    playerKeys_.faster[slot] = assigns[static_cast<std::size_t>(platform::InputState::Left)][slot];
  }
  menu_.ShowKeys(playerKeys_, keyName_);
  options_.SetFullScreenElsewhere(choices.fullScreenElsewhere);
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
    // The options screen's keys choose and change; they are no game input and are not kept.
    if (options_.Visible()) {
      options_.KeyDown(key);
      return;
    }
    if (recorder_) recorder_->Key(key);
    form_.FormKeyDown(static_cast<std::uint16_t>(key));
  };
  window_.OnKeyPressed = [this](int key) {
    if (key == 'M' && !feed_) ToggleMute();
  };
  window_.OnMouseMove = [this](int x, int y) {
    if (feed_ || options_.MouseMove(x, y)) return;
    // Only the menu heeds the mouse; moves over the play field would fill the file.
    if (recorder_ && form_.Image321.Visible()) recorder_->MouseMove(x, y);
    menu_.MouseMove(x, y);
    ShowCursor();
  };
  window_.OnMouseDown = [this](platform::TMouseButton button, int x, int y) {
    if (feed_ || options_.MouseDown(x, y)) return;
    // The way to the options screen is not kept either: a run plays the same without it.
    const bool toOptions = form_.Image321.Visible() && menu_.OverOptions(x, y);
    if (recorder_ && !toOptions) recorder_->MouseDown(x, y);
    menu_.MouseDown(x, y, button);
  };
  window_.OnMouseUp = [this](platform::TMouseButton button, int x, int y) {
    if (feed_ || options_.Visible()) return;
    menu_.MouseUp(x, y, button);
  };
  terminate_ = terminate;
  window_.OnClose = std::move(terminate);
  window_.OnExpose = [this] {
    options_.Refresh(CurrentSettings());  // F11 or Alt+Enter may have switched the screen
    Repaint();
  };
  // F11 or Alt+Enter, or the options screen's line, which tells the change itself.
  window_.OnFullScreenChange = [this](bool) {
    if (switching_) return;
    options_.Refresh(CurrentSettings());
    TellChange();
  };
  // The tint and the overlay's coming and going show at once, also while the timer is off.
  menu_.OnChange = [this] { Repaint(); };
  menu_.OnOptions = [this] { OpenOptions(); };
  options_.OnChange = [this] {
    if (options_.Visible()) Repaint();
  };
  options_.OnApply = [this](const platform::Settings& values) { ApplyOptions(values); };
  options_.OnBack = [this] { CloseOptions(); };
  form_.Image321.OnVisibleChange = [this] {
    if (!form_.Image321.Visible() && options_.Visible()) {
      options_.Hide();
      CloseOptions();
    }
    Repaint();
    ShowCursor();  // no hand over the play field
  };
}

GameWindow::GameWindow(Devices devices, platform::DesktopWindow& window,
                       const platform::Pixmap& icon, std::function<void()> terminate)
    : GameWindow(devices, window, icon, std::move(terminate), Choices{}) {}

GameWindow::~GameWindow() {
  window_.OnFullScreenChange = nullptr;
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
      .padButton =
          [this](platform::PadButton button) { screens::PadButtonDown(form_, menu_, button); },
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

platform::Settings GameWindow::CurrentSettings() const {
  platform::Settings settings = settings_;
  settings.muted = mute_.PlayerMuted();
  // Where full screen is no choice of the game's (the page's own button), it stays as given.
  if (fullScreenOption_) settings.fullScreen = window_.FullScreen();
  return settings;
}

void GameWindow::TellChange() {
  if (onChange_) onChange_(CurrentSettings());
}

void GameWindow::OpenOptions() {
  // A playback shows the run alone; before the window shows there is nothing to show it on.
  if (feed_ || !overlayScreen_ || options_.Visible()) return;
  // The game stays in the menu and does not tick while the player chooses.
  timerBeforeOptions_ = form_.DXTimer1.Enabled();
  form_.DXTimer1.SetEnabled(false);
  overlayScreen_->SetPicture(options_.Picture());
  options_.Show(CurrentSettings());
  ShowCursor();
}

void GameWindow::CloseOptions() {
  if (overlayScreen_) overlayScreen_->SetPicture(menu_.Picture());
  form_.DXTimer1.SetEnabled(timerBeforeOptions_);
  Repaint();
  ShowCursor();
  if (onOptionsClosed_) onOptionsClosed_();
}

void GameWindow::ApplyOptions(const platform::Settings& values) {
  if (values.musicVolume != settings_.musicVolume ||
      values.effectsVolume != settings_.effectsVolume) {
    settings_.musicVolume = values.musicVolume;
    settings_.effectsVolume = values.effectsVolume;
    form_.DXWaveList1.SetVolumes("MenuMusic", settings_.musicVolume, settings_.effectsVolume);
  }
  if (values.muted != mute_.PlayerMuted()) mute_.SetPlayerMuted(values.muted);
  if (values.fullScreen != window_.FullScreen()) {
    switching_ = true;
    window_.SetFullScreen(values.fullScreen);
    switching_ = false;
  }
  if (values.keys != settings_.keys) {
    settings_.keys = values.keys;
    playerKeys_ = values.keys;
    const data::KeyTable table = data::KeyAssigns(playerKeys_);
    form_.DXInput1.SetAssigns(table);
    if (recorder_) recorder_->KeysChanged(table);
    menu_.ShowKeys(playerKeys_, keyName_);
  }
  // A switch the window could not make shows as it is.
  options_.Refresh(CurrentSettings());
  TellChange();
}

void GameWindow::ToggleMute() {
  mute_.SetPlayerMuted(!mute_.PlayerMuted());
  TellChange();
  options_.Refresh(CurrentSettings());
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
  if (feed_) return true;                           // taken, and ignored
  if (options_.PadButtonDown(button)) return true;  // choosing options is no game input
  if (recorder_) recorder_->PadButton(button);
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
