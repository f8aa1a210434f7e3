#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/KeyTable.h"
#include "game/Form1.h"
#include "game/ReplayFeed.h"
#include "game/ReplayRecorder.h"
#include "platform/controls/NoticeScreen.h"
#include "platform/controls/OverlayScreen.h"
#include "platform/engine/DesktopWindow.h"
#include "platform/engine/SoundMute.h"
#include "platform/sdl/OpenUrl.h"
#include "platform/sdl/VirtualKeys.h"
#include "screens/MenuOverlay.h"
#include "screens/OptionsScreen.h"

namespace vortan::screens {

// The game window on the desktop: the main window TForm1 and its menu overlay in a window with a
// close box, made hidden. The picture fits whatever size the window has; Alt+Enter and F11 switch
// to the whole screen and back. Keys go to FormKeyDown, the mouse goes to the menu, and the close
// box ends the program in any state.
class GameWindow {
 public:
  struct Devices {
    platform::Clock& clock;
    platform::FontRenderer& font;
    platform::SoundDevice& sound;
    platform::KeySource& keys;  // the keys held on `window`
    platform::JoystickSource& joystick;
    // Opens the menu's web address: in the desktop's browser, or in a new tab of the page's.
    void (*openUrl)(std::string_view address) = platform::OpenUrl;
    // Names a key on the options screen and the menu's legend, as the settings file spells it.
    std::string (*keyName)(int virtualKey) = platform::NameOfVirtualKey;
  };

  // What the player chose, and where the changes go. The input map reads the settings' keys, or
  // the table given (a playback's, its run's own); the bomb and faster keys that table holds are
  // the ones the menu names.
  struct Choices {
    platform::Settings settings;
    std::optional<data::KeyTable> keyAssigns;
    // Told every change the player makes, with the settings as they are now, to keep: M, the
    // options screen, and the window's own full-screen switch (F11, Alt+Enter).
    std::function<void(const platform::Settings& settings)> onChange;
    // Told when the player leaves the options screen: done choosing, the time to keep the choice.
    std::function<void()> onOptionsClosed;
    // Empty: the options screen switches full screen through the window. Otherwise what its
    // full-screen line says instead, where something else switches (the page's own button).
    std::string fullScreenElsewhere;
  };

  // How its window is made, hidden; fullScreen: covering the whole screen.
  static platform::WindowSettings Settings(bool fullScreen);

  // Makes the main window's components in `window` (made with Settings(), and outliving this):
  // the sound output opens, the input opens, the frame timer starts and FormCreate runs. Nothing
  // is shown yet.
  GameWindow(Devices devices, platform::DesktopWindow& window, const platform::Pixmap& icon,
             std::function<void()> terminate, Choices choices);
  // With the default keys and sound.
  GameWindow(Devices devices, platform::DesktopWindow& window, const platform::Pixmap& icon,
             std::function<void()> terminate);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Shows the window with the menu in front, drawn on `screen` (the window's, outliving this);
  // only then the drawing surface comes into being.
  void Show(platform::Screen& screen);

  // Keeps the run's input in `recorder` (made over the keys and the joystick this window was
  // given) from the first tick that draws, before the window is shown.
  void RecordTo(replay::ReplayRecorder& recorder);

  // Shows a recorded run: `feed`, the keys, the joystick and the clock this window was given,
  // brings its input. The player's keys, mouse and pad are ignored but Esc, which ends the
  // program.
  void PlayBack(replay::ReplayFeed& feed);
  // Runs the run's next tick; false once it is over, when its last picture stays with the line
  // "End of replay: Esc".
  bool PlaybackTick();

  // A button of the game controller, while the game window is the one shown; true when it
  // was taken as a command.
  bool PadButtonDown(platform::PadButton button);

  game::TForm1& Form() { return form_; }
  // The options screen, shown over the menu from its Options area.
  OptionsScreen& Options() { return options_; }
  // The player's mute (M) and the focus's.
  platform::SoundMute& Mute() { return mute_; }
  // While the timer is off nothing else shows frames: shows one at the display's pace while a
  // notice is on the screen or has just ended, and says whether it did.
  bool ShowNoticeFrame();
  platform::DesktopWindow& Window() { return window_; }
  // The clock's reading when the window was shown.
  std::uint32_t ShownAt() const { return shownAt_; }

 private:
  void Repaint() { form_.DXDraw1.Repaint(); }
  void ShowCursor() {
    window_.SetCursor(options_.Visible() ? platform::TCursor::crDefault : menu_.Cursor());
  }
  void ToggleMute();
  // The player's settings as they are now.
  platform::Settings CurrentSettings() const;
  void TellChange();
  void OpenOptions();
  void CloseOptions();
  void ApplyOptions(const platform::Settings& values);

  platform::DesktopWindow& window_;
  platform::Clock& clock_;
  game::TForm1 form_;
  MenuOverlay menu_;
  platform::SoundMute mute_;
  std::function<void(const platform::Settings& settings)> onChange_;
  std::function<void()> onOptionsClosed_;
  KeyName keyName_;
  OptionsScreen options_;
  // The player's settings; mute and full screen are the sound's and the window's own.
  platform::Settings settings_;
  bool fullScreenOption_;
  // The keys of the two actions in the input map's table: the player's, or a playback run's.
  platform::PlayerKeys playerKeys_;
  // While the options screen switches the window: told once, by the options screen.
  bool switching_ = false;
  // Whether the frame timer ran when the options screen came, to run again when it goes.
  bool timerBeforeOptions_ = false;
  platform::FontRenderer& font_;
  std::unique_ptr<platform::NoticeScreen> noticeScreen_;
  std::unique_ptr<platform::OverlayScreen> overlayScreen_;
  std::uint32_t shownAt_ = 0;
  replay::ReplayRecorder* recorder_ = nullptr;
  replay::ReplayFeed* feed_ = nullptr;
  bool endShown_ = false;
  std::function<void()> terminate_;
};

}  // namespace vortan::screens
