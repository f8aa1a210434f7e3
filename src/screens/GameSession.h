#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "data/KeyTable.h"
#include "game/ReplayFeed.h"
#include "game/ReplayFile.h"
#include "game/ReplayRecorder.h"
#include "platform/engine/DXDraw.h"
#include "platform/engine/DXInput.h"
#include "platform/engine/DesktopWindow.h"
#include "platform/engine/Settings.h"
#include "platform/engine/SharedSound.h"
#include "screens/GameWindow.h"

namespace vortan::screens {

// The parts of the system one session's window is made of, made by the program entry for each
// session: the window, the keys held on it, and the screen it is drawn on once shown.
class SessionWindow {
 public:
  virtual ~SessionWindow() = default;
  virtual platform::DesktopWindow& Window() = 0;
  virtual platform::KeySource& Keys() = 0;
  // Makes the screen as the window is first shown; it lives as long as this.
  virtual platform::Screen& MakeScreen() = 0;
  // After each tick: where nobody sees the window, a frame's time may pass in place of the wait
  // for the display.
  virtual void TickDone() {}
};

// What every session shares: the program's devices.
struct SessionDevices {
  platform::Clock& clock;
  platform::FontRenderer& font;
  // One output for every session: the next one may be made before the one it replaces goes.
  platform::SharedSound& sound;
  platform::JoystickSource& joystick;
  const platform::Pixmap& icon;
  void (*openUrl)(std::string_view address) = platform::OpenUrl;
};

// What a session plays: a game, its input written to `recordTo` where there is one, or a
// recorded run, played tick for tick.
struct SessionRun {
  std::ostream* recordTo = nullptr;
  std::optional<replay::Replay> playBack = std::nullopt;
};

// One game in its window, the same on the desktop and on the page: a game to play, recorded
// where it is given a stream, or a recorded run played back with its own keys, clock and key
// table. Every choice the player makes in it comes out as the whole settings through one
// callback. Made hidden; Show brings the window and its first frame.
class GameSession {
 public:
  struct Setup {
    SessionDevices devices;
    std::unique_ptr<SessionWindow> window;
    SessionRun run;
    platform::Settings settings;
    // The settings after a choice of the player's (M, the options screen, the window's full-screen
    // switch), to keep.
    std::function<void(const platform::Settings& settings)> onSettingsChange;
    // The player leaves the options screen: the time to keep what was chosen.
    std::function<void()> onOptionsClosed = nullptr;
    // Exit, the close box, or Esc in a playback.
    std::function<void()> onEnd;
    // A game to play has begun: the plane flies for the first time in this session. Until then
    // the run is no play worth keeping (the menu, the options, Esc, EXIT).
    std::function<void()> onPlayBegins = nullptr;
    // What the options screen's full-screen line says where the window does not switch (empty:
    // it switches).
    std::string fullScreenElsewhere = {};
  };

  explicit GameSession(Setup setup);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  void Show();
  bool Shown() const { return screen_ != nullptr; }
  // The loop's idle turn: a tick when one is due. Whether it wants another turn at once.
  bool Idle();
  bool PadButtonDown(platform::PadButton button) { return gameWindow_.PadButtonDown(button); }

  bool Playing() const { return feed_ != nullptr; }
  bool Recording() const { return recorder_ != nullptr; }
  // Whether a game to play has begun in this session (never in a playback).
  bool Played() const { return played_; }
  // The ticks the game has run, drawn or not.
  long long Ticks() const { return ticks_; }
  // The ticks the recording holds (0 without one).
  int RecordedTicks() const { return recorder_ ? recorder_->Ticks() : 0; }
  // What ends the recording now, written to `out` (nothing without one).
  void WriteEnding(std::ostream& out) const;
  const platform::Settings& Settings() const { return settings_; }

  GameWindow& Game() { return gameWindow_; }
  const GameWindow& Game() const { return gameWindow_; }
  SessionWindow& Window() { return *window_; }

 private:
  // The keys, clock and joystick the game reads: a playback's are its run's.
  platform::KeySource& GameKeys();
  platform::Clock& GameClock(platform::Clock& clock);
  // Every button, stick and hat of a pad reaches the game through here alone.
  platform::JoystickSource& GameJoystick(platform::JoystickSource& joystick);
  void Choose(const platform::Settings& settings);

  std::unique_ptr<SessionWindow> window_;
  std::unique_ptr<platform::SoundDevice> sound_;
  std::unique_ptr<replay::ReplayFeed> feed_;
  platform::Settings settings_;
  std::function<void(const platform::Settings& settings)> onSettingsChange_;
  // The player's keys; a playback takes the table its run was recorded with.
  data::KeyTable playerKeys_;
  data::KeyTable keyAssigns_;
  std::unique_ptr<replay::ReplayRecorder> recorder_;
  platform::Screen* screen_ = nullptr;
  GameWindow gameWindow_;
  long long ticks_ = 0;
  bool played_ = false;
  std::function<void()> onPlayBegins_;
};

// The runs recorded in memory where there is no file to keep them (the page), for "Save the last
// run". The last run is the newest in which a game was played (as the desktop keeps its runs):
// neither a playback nor the game that comes back after it, its menu running but not yet played,
// takes the place of the run played before.
class RunsInMemory {
 public:
  // The stream for the next recording session, made in place of one that records nothing.
  std::ostream& Begin();
  // A session goes: its run, where it has a tick, becomes the last one.
  void End(const GameSession& session);
  // The last run as a replay file, `session` (the one in play, or none) counted; "" before any.
  std::string Last(const GameSession* session) const;

 private:
  std::ostringstream recording_;
  std::string last_;
};

// Puts a session made from `setup` in the place of `session` (which may be empty): the new one is
// made first, so that one that cannot be made leaves the old one as it was, and throws; then the
// old one goes, its recording ended.
void ReplaceSession(std::unique_ptr<GameSession>& session, GameSession::Setup setup);

}  // namespace vortan::screens
