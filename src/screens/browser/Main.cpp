// The program entry of the web page. The same windows as on the desktop, with what a page asks
// for: the canvas is the one window, so the splash has it first and the game window takes it over
// once the splash is dismissed; that key or click is also what lets the page make sound, so the
// sound output and the menu music start with the game window. The loop runs one step per
// animation frame, at 60 ticks a second, and EXIT hands the page back to its script. The run in
// play is kept in memory for the page's "Save the last run"; "Play a replay" hands in a file's
// text, and the game window is made again over that run until Esc brings back a game to play.
// The player's settings live in the page's storage; a change made in the game is kept at once.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "data/KeyTable.h"
#include "data/ScreenPictures.h"
#include "game/PlayerSprite.h"
#include "game/ReplayFeed.h"
#include "game/ReplayRecorder.h"
#include "platform/browser/BrowserPage.h"
#include "platform/browser/CanvasPresenter.h"
#include "platform/browser/KeptOpenSound.h"
#include "platform/browser/PageSettings.h"
#include "platform/decoders/PictureDecoder.h"
#include "platform/engine/AnimationFramePacer.h"
#include "platform/sdl/Application.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlJoystickSource.h"
#include "platform/sdl/SdlKeySource.h"
#include "platform/sdl/SdlMixerDevice.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/SettingsFile.h"
#include "platform/sdl/TtfFontRenderer.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/WindowPicture.h"
#include "screens/Form2.h"
#include "screens/GameWindow.h"

using namespace vortan;
namespace browser = platform::browser;

namespace {

constexpr int kSplashWidth = 800;
constexpr int kSplashHeight = 600;

// FNV-1a over the picture's pixels as the canvas holds them, row by row: the browser test
// hashes the canvas's pixels the same way and compares.
std::uint32_t FrameHash(const platform::Pixmap& picture) {
  std::uint32_t hash = 2166136261u;
  for (const platform::Pixel p : picture.pixels) {
    hash ^= browser::CanvasPixel(p);
    hash *= 16777619u;
  }
  return hash;
}

// A window as the page's canvas: the picture's own pixels, which the page scales to fit, whatever
// the screen's size (SDL's screen is the device's, not the page's), and never resized by SDL (it
// would make a resizable canvas as large as the page shows it).
platform::WindowSettings OnCanvas(platform::WindowSettings settings) {
  settings.keepPictureSize = true;
  settings.resizable = false;
  return settings;
}

// Everything the page runs, on the heap: main returns while the page goes on.
class BrowserGame {
 public:
  BrowserGame() : icon_(platform::DecodeBmp(data::IconBmp())), splash_(MakeSplash()) {
    // A game controller's buttons pass the splash, then command the game window, as on the
    // desktop. (A pad's button is no gesture that lets a page make sound: the sound starts with
    // the next key or click.)
    joystick_.ListenTo(app_);
    joystick_.OnButtonDown = [this](platform::PadButton button) {
      if (game_) return game_->PadButtonDown(button);
      if (splash_) splash_->PadButtonDown();
      return true;
    };
    browser::TellPlayerKeys(settings_.keys);
    browser::TellPage("splash");
  }

  // Keeps the player's settings at once, for the game windows made from now on and in the page's
  // storage, and has the page name the keys. Every change made in the game comes here.
  void SaveSettings(const platform::Settings& settings) {
    settings_ = settings;
    storage_.Save(settings_);
    browser::TellPlayerKeys(settings_.keys);
  }

  // One animation frame: the events always, the ticks when one is due.
  void Frame() {
    const int due = pacer_.TicksDue(browser::Now());
    if (due == 0) app_.ProcessMessages();
    for (int i = 0; i < due && !app_.Terminated(); ++i) app_.Step();
    if (endPlayback_) {
      // Esc or the close box ends a playback: a game to play, recorded, comes back.
      endPlayback_ = false;
      playing_.reset();
      CloseGameWindow();
    }
    if (splashDismissed_ && !game_) OpenGameWindow();
  }

  bool Ended() const { return app_.Terminated(); }

  // The run so far as a replay file: what the recorder has written, and its ending.
  std::string LastRun() const {
    if (!recorder_) return lastRun_;
    std::ostringstream ending;
    recorder_->WriteEnding(ending);
    return recording_.str() + ending.str();
  }

  // Plays the file's run in place of the game; "" if it plays, else what the player is told.
  std::string Play(const std::string& text) {
    std::istringstream in(text);
    replay::Replay run;
    try {
      run = replay::ParseReplay(in);
    } catch (const replay::ReplayError& error) {
      return replay::PlayerMessage(error);
    }
    if (run.version.empty()) run.version = replay::GameVersion();  // the tests' own replays
    playing_.emplace(std::move(run));
    CloseGameWindow();
    splashDismissed_ = true;  // the next frame opens the game window over the run
    return "";
  }

 private:
  std::unique_ptr<screens::TForm2> MakeSplash() {
    auto window = std::make_unique<platform::TWindow>(OnCanvas(screens::TForm2::Settings()));
    auto painter = std::make_unique<platform::WindowPicture>(*window, browser::MakeCanvasPresenter);
    return std::make_unique<screens::TForm2>(
        std::move(window), std::move(painter),
        platform::DecodeJpeg(data::SplashJpg(), kSplashWidth, kSplashHeight), icon_,
        [this] { splashDismissed_ = true; });
  }

  // The player's keys and sound, and where their changes go.
  screens::GameWindow::Choices PlayerChoices(const data::KeyTable& keyAssigns) {
    return {.settings = settings_,
            .keyAssigns = keyAssigns,
            .onChange = [this](const platform::Settings& chosen) { SaveSettings(chosen); },
            // The canvas goes to the whole screen by the page's own button.
            .fullScreenOption = false};
  }

  // A recorded run stays the last run while a replay plays.
  void CloseGameWindow() {
    if (recorder_) lastRun_ = LastRun();
    browser::SetProbe(nullptr);
    app_.OnIdle = nullptr;
    game_.reset();
    screen_.reset();
    recorder_.reset();
    keys_.reset();
    window_.reset();
  }

  // The splash leaves the canvas before the game window takes it. A game to play is recorded,
  // a replay's run is played with its own keys, clock and key table.
  void OpenGameWindow() {
    splash_.reset();
    // The page's script takes the canvas to full screen, so SDL does not switch on Alt+Enter or
    // F11 (which would give the canvas the screen's size under a picture drawn one to one).
    platform::WindowSettings settings = OnCanvas(screens::GameWindow::Settings(false));
    settings.fullScreenKeys = false;
    window_ = std::make_unique<platform::TWindow>(settings);
    keys_ = std::make_unique<platform::SdlKeySource>(window_->Handle());
    ticks_ = 0;
    playerKeys_ = data::KeyAssigns(settings_.keys);
    if (playing_) {
      replay::ReplayFeed& feed = *playing_;
      game_ = std::make_unique<screens::GameWindow>(
          screens::GameWindow::Devices{feed, font_, sound_, feed, noJoystick_,
                                       browser::OpenInNewTab},
          *window_, icon_, [this] { endPlayback_ = true; },
          PlayerChoices(data::KeyAssigns(feed.Run().keyAssigns, playerKeys_)));
      game_->PlayBack(feed);
    } else {
      recording_.str("");
      recorder_.emplace(recording_, *keys_, playerKeys_);
      game_ = std::make_unique<screens::GameWindow>(
          screens::GameWindow::Devices{clock_, font_, sound_, *recorder_, joystick_,
                                       browser::OpenInNewTab},
          *window_, icon_, [this] { app_.Terminate(); }, PlayerChoices(playerKeys_));
      game_->RecordTo(*recorder_);
    }
    auto& timer = game_->Form().DXTimer1;
    timer.OnTimer = [this, tick = timer.OnTimer](std::uint32_t lagCount) {
      ++ticks_;
      tick(lagCount);
    };
    if (playing_) {
      app_.OnIdle = [this] {
        if (!game_->Form().DXDraw1.Initialized()) return false;
        return game_->PlaybackTick();
      };
    } else {
      app_.OnIdle = [this, &timer] {
        timer.DoIdle();
        return timer.Enabled() || game_->ShowNoticeFrame();
      };
    }
    browser::SetProbe([this](std::string_view name) { return Read(name); });
    screen_ = std::make_unique<platform::SdlScreen>(window_->Handle(), pageTime_,
                                                    browser::MakeCanvasPresenter);
    game_->Show(*screen_);
    browser::TellPage("game");
  }

  // What the browser test reads: "replaying" (1 while a replay plays, else 0), "ticks" run, the
  // plane's "planeX" (-1 without a plane), whether the "menu" shows (1 or 0), whether the player
  // has "muted" the game window's sound (1 or 0), the "hud" text of the last frame, and the
  // "frame": a hash of the back buffer as the canvas holds it (see FrameHash).
  std::string Read(std::string_view name) const {
    game::TForm1& form = game_->Form();
    if (name == "ticks") return std::to_string(ticks_);
    if (name == "replaying") return playing_ ? "1" : "0";
    if (name == "frame") return std::to_string(FrameHash(form.DXDraw1.Surface()));
    if (name == "menu") return form.Image321.Visible() ? "1" : "0";
    if (name == "muted") return game_->Mute().PlayerMuted() ? "1" : "0";
    if (name == "hud") {
      std::string hud;
      for (const platform::TextRecord& text : form.DXDraw1.LastTexts()) hud += text.text + "\n";
      return hud;
    }
    if (name == "planeX") {
      for (const platform::TSprite* sprite : form.DXSpriteEngine1.Sprites())
        if (const auto* plane = dynamic_cast<const game::TPlayerSprite*>(sprite))
          return std::to_string(plane->X);
      return "-1";
    }
    return "";
  }

  // Read before any window: the splash tells the page the keys.
  browser::PageSettings storage_{std::cerr};
  platform::Settings settings_ = storage_.Load();
  data::KeyTable playerKeys_{};  // the key table of the game window open, a recording's too
  platform::TApplication app_;
  platform::Pixmap icon_;
  std::unique_ptr<screens::TForm2> splash_;
  bool splashDismissed_ = false;
  platform::SdlClock clock_;
  platform::TtfFontRenderer font_;
  platform::SdlMixerDevice mixer_;
  browser::KeptOpenSound sound_{mixer_};  // one output for every game window
  platform::SdlJoystickSource joystick_;
  struct NoJoystick : platform::JoystickSource {
    bool Read(platform::JoystickReading&) override { return false; }
  } noJoystick_;
  browser::PageTime pageTime_;
  platform::AnimationFramePacer pacer_;
  // The game window goes before its screen, keys and window.
  std::unique_ptr<platform::TWindow> window_;
  std::unique_ptr<platform::SdlKeySource> keys_;
  std::ostringstream recording_;
  std::optional<replay::ReplayRecorder> recorder_;  // between the keys and a game to play
  std::optional<replay::ReplayFeed> playing_;       // a replay's run, while it plays
  bool endPlayback_ = false;
  std::string lastRun_;
  std::unique_ptr<platform::SdlScreen> screen_;
  std::unique_ptr<screens::GameWindow> game_;
  long long ticks_ = 0;
};

BrowserGame* running = nullptr;

void Fail(const std::exception& error) {
  browser::StopAnimationFrames();
  browser::ShowFailure(error.what());
}

}  // namespace

int main() {
  // An error in a handler or tick goes to the console, which the page shows; a modal box would
  // stop the page.
  setenv("VORTAN_NO_ERROR_BOX", "1", 1);
  // The canvas holds the picture's own pixels, not the screen's: the page scales it, crisp by
  // whole device pixels where it can (SDL would make it the device pixel ratio times larger).
  setenv("SDL_VIDEO_HIGHDPI_DISABLED", "1", 1);
  try {
    running = new BrowserGame();
    browser::OnReplays({.lastRun = [] { return running ? running->LastRun() : std::string(); },
                        .play =
                            [](const std::string& text) {
                              return running ? running->Play(text)
                                             : std::string("The game has ended.");
                            }});
  } catch (const std::exception& error) {
    Fail(error);
    return 1;
  }
  browser::OnAnimationFrames([] {
    try {
      running->Frame();
    } catch (const std::exception& error) {
      Fail(error);
      return;
    }
    if (running->Ended()) {
      browser::StopAnimationFrames();
      browser::SetProbe(nullptr);
      delete running;
      running = nullptr;
      browser::TellPage("ended");
    }
  });
  return 0;
}
