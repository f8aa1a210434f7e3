// The program entry of the web page. The same windows as on the desktop, with what a page asks
// for: the canvas is the one window, so the splash has it first and the game window takes it over
// once the splash is dismissed; that key or click is also what lets the page make sound, so the
// sound output and the menu music start with the game window. The loop runs one step per
// animation frame, at 60 ticks a second, and EXIT hands the page back to its script. The run in
// play is kept in memory for the page's "Save the last run"; "Play a replay" hands in a file's
// text, and the game window is made again over that run until Esc brings back a game to play.
// The player's settings live in the page's storage; a change made in the game is kept at once, and
// one made in another tab of the game is followed. A hidden page is silent.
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
#include "game/ReplayFile.h"
#include "game/ReplayRecorder.h"
#include "platform/browser/BrowserPage.h"
#include "platform/browser/CanvasPresenter.h"
#include "platform/browser/PageSettings.h"
#include "platform/decoders/PictureDecoder.h"
#include "platform/engine/AnimationFramePacer.h"
#include "platform/engine/Settings.h"
#include "platform/engine/SharedSound.h"
#include "platform/sdl/Application.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlJoystickSource.h"
#include "platform/sdl/SdlKeySource.h"
#include "platform/sdl/SdlMixerDevice.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/TtfFontRenderer.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/WindowPicture.h"
#include "screens/Form2.h"
#include "screens/GameSession.h"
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
      if (session_) return session_->PadButtonDown(button);
      if (splash_) splash_->PadButtonDown();
      return true;
    };
    browser::TellPlayerKeys(settings_.keys);
    storage_.OnChangedElsewhere = [this](const platform::Settings& settings) { Follow(settings); };
    // A hidden page is silent, as the desktop's game is without the focus; play goes on.
    browser::OnHidden([this](bool hidden) {
      hidden_ = hidden;
      if (session_) session_->Game().Mute().SetFocusLost(hidden);
    });
    // A click on the menu's link opens its tab within the click.
    browser::OnRelease([this] { app_.ProcessMessages(); });
    browser::TellPage("splash");
  }
  ~BrowserGame() {
    // The page's script may still call in after the game has ended: nothing of it answers.
    browser::OnHidden(nullptr);
    browser::OnRelease(nullptr);
  }

  // Keeps the player's settings at once, for the game windows made from now on and in the page's
  // storage, and has the page name the keys. Every change made in the game comes here.
  void SaveSettings(const platform::Settings& settings) {
    const platform::Settings kept = storage_.Save(settings);
    if (kept != settings) return Follow(kept);  // with another tab's changes this one had missed
    settings_ = kept;
    browser::TellPlayerKeys(settings_.keys);
  }

  // Another tab of the game changed the settings: this one takes them, its game to play too.
  void Follow(const platform::Settings& settings) {
    settings_ = settings;
    browser::TellPlayerKeys(settings_.keys);
    if (session_ && !session_->Playing())
      session_->Game().Options().OnApply({.musicVolume = settings.musicVolume,
                                          .effectsVolume = settings.effectsVolume,
                                          .muted = settings.muted,
                                          .keys = settings.keys});
  }

  // One animation frame: the events always, the ticks when one is due.
  void Frame() {
    const int due = pacer_.TicksDue(browser::Now());
    if (due == 0) app_.ProcessMessages();
    for (int i = 0; i < due && !app_.Terminated(); ++i) app_.Step();
    if (endPlayback_) {
      // Esc or the close box ends a playback: a game to play, recorded, comes back.
      endPlayback_ = false;
      OpenSession({.recordTo = &runs_.Begin()});
    }
    if (toPlay_) {
      replay::Replay run = std::move(*toPlay_);
      toPlay_.reset();
      OpenSession({.playBack = std::move(run)});
    }
    if (splashDismissed_ && !session_) OpenSession({.recordTo = &runs_.Begin()});
  }

  bool Ended() const { return app_.Terminated(); }

  // The last run played as a replay file; "" before any.
  std::string LastRun() const { return runs_.Last(session_.get()); }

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
    toPlay_ = std::move(run);  // the next frame plays it on the canvas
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

  // The canvas as a game window: its picture's own pixels, its keys, its screen.
  class CanvasWindow : public screens::SessionWindow {
   public:
    explicit CanvasWindow(browser::PageTime& pageTime)
        : window_(CanvasSettings()), keys_(window_.Handle()), pageTime_(pageTime) {}
    platform::DesktopWindow& Window() override { return window_; }
    platform::KeySource& Keys() override { return keys_; }
    platform::Screen& MakeScreen() override {
      screen_ = std::make_unique<platform::SdlScreen>(window_.Handle(), pageTime_,
                                                      browser::MakeCanvasPresenter);
      return *screen_;
    }

   private:
    // The page's script takes the canvas to full screen, so SDL does not switch on Alt+Enter or
    // F11 (which would give the canvas the screen's size under a picture drawn one to one).
    static platform::WindowSettings CanvasSettings() {
      platform::WindowSettings settings = OnCanvas(screens::GameWindow::Settings(false));
      settings.fullScreenKeys = false;
      return settings;
    }
    platform::TWindow window_;
    platform::SdlKeySource keys_;
    browser::PageTime& pageTime_;
    std::unique_ptr<platform::SdlScreen> screen_;
  };

  // The game on the canvas in place of what it held: a game to play, recorded in memory, or a
  // replay's run. The one before keeps its run, where a game began in it, as the last run.
  void OpenSession(screens::SessionRun run) {
    if (session_) runs_.End(*session_);
    const bool playing = run.playBack.has_value();
    // The splash leaves the canvas before the game window takes it (a replay chosen on the
    // splash passes it too).
    splash_.reset();
    browser::SetProbe(nullptr);
    app_.OnIdle = nullptr;
    // The canvas is one: the session before goes first, its window with it.
    session_.reset();
    screens::ReplaceSession(
        session_,
        {.devices = {.clock = clock_,
                     .font = font_,
                     .sound = sound_,
                     .joystick = joystick_,
                     .icon = icon_,
                     .openUrl = browser::OpenInNewTab},
         .window = std::make_unique<CanvasWindow>(pageTime_),
         .run = std::move(run),
         .settings = settings_,
         .onSettingsChange = [this](const platform::Settings& chosen) { SaveSettings(chosen); },
         .onEnd = playing ? std::function<void()>([this] { endPlayback_ = true; })
                          : std::function<void()>([this] { app_.Terminate(); }),
         // The canvas goes to the whole screen by the page's own button.
         .fullScreenElsewhere = "The page's own button"});
    app_.OnIdle = [this] { return session_->Idle(); };
    session_->Game().Mute().SetFocusLost(hidden_);
    browser::SetProbe([this](std::string_view name) { return Read(name); });
    session_->Show();
    browser::TellPage("game");
  }

  // What the browser test reads: "replaying" (1 while a replay plays, else 0), "ticks" run, the
  // plane's "planeX" (-1 without a plane), whether the "menu" shows (1 or 0) and the "options"
  // screen over it, whether the player has "muted" the game window's sound (1 or 0), whether the
  // sound output is "silent" now (1 or 0: muted, or the page hidden), the "hud" text of the last
  // frame, and the "frame": a hash of the back buffer as the canvas holds it (see FrameHash).
  std::string Read(std::string_view name) const {
    game::TForm1& form = session_->Game().Form();
    if (name == "ticks") return std::to_string(session_->Ticks());
    if (name == "replaying") return session_->Playing() ? "1" : "0";
    if (name == "frame") return std::to_string(FrameHash(form.DXDraw1.Surface()));
    if (name == "menu") return form.Image321.Visible() ? "1" : "0";
    if (name == "options") return session_->Game().Options().Visible() ? "1" : "0";
    if (name == "muted") return session_->Game().Mute().PlayerMuted() ? "1" : "0";
    if (name == "silent") return sound_.Muted() ? "1" : "0";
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
  platform::TApplication app_;
  platform::Pixmap icon_;
  std::unique_ptr<screens::TForm2> splash_;
  bool splashDismissed_ = false;
  bool hidden_ = false;  // the page, behind another tab or minimised
  platform::SdlClock clock_;
  platform::TtfFontRenderer font_;
  platform::SdlMixerDevice mixer_;
  platform::SharedSound sound_{mixer_};  // one output for every game on the canvas
  platform::SdlJoystickSource joystick_;
  browser::PageTime pageTime_;
  platform::AnimationFramePacer pacer_;
  screens::RunsInMemory runs_;
  bool endPlayback_ = false;
  std::optional<replay::Replay> toPlay_;
  std::unique_ptr<screens::GameSession> session_;
};

BrowserGame* running = nullptr;
// The last run once the game has ended: "Save the last run" still gives it after EXIT.
std::string endedRun;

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
    browser::OnReplays({.lastRun = [] { return running ? running->LastRun() : endedRun; },
                        .play =
                            [](const std::string& text) {
                              return running ? running->Play(text)
                                             : std::string("The game has ended.");
                            },
                        .largest = replay::kMaxReplayBytes});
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
      endedRun = running->LastRun();
      delete running;
      running = nullptr;
      browser::TellPage("ended");
    }
  });
  return 0;
}
