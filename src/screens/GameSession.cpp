#include "screens/GameSession.h"

#include <utility>

#include "game/Form1.h"
#include "game/GameState.h"
#include "screens/RecentRuns.h"

namespace vortan::screens {

GameSession::GameSession(Setup setup)
    : window_(std::move(setup.window)),
      sound_(setup.devices.sound.NewUser()),
      feed_(setup.run.playBack
                ? std::make_unique<replay::ReplayFeed>(std::move(*setup.run.playBack))
                : nullptr),
      settings_(setup.settings),
      onSettingsChange_(std::move(setup.onSettingsChange)),
      playerKeys_(data::KeyAssigns(settings_.keys)),
      keyAssigns_(feed_ ? data::KeyAssigns(feed_->Run().keyAssigns, playerKeys_) : playerKeys_),
      // A playback records nothing.
      recorder_(setup.run.recordTo && !feed_
                    ? std::make_unique<replay::ReplayRecorder>(*setup.run.recordTo, window_->Keys(),
                                                               setup.devices.joystick, playerKeys_)
                    : nullptr),
      gameWindow_({.clock = GameClock(setup.devices.clock),
                   .font = setup.devices.font,
                   .sound = *sound_,
                   .keys = GameKeys(),
                   .joystick = GameJoystick(setup.devices.joystick),
                   .openUrl = setup.devices.openUrl},
                  window_->Window(), setup.devices.icon, std::move(setup.onEnd),
                  {.settings = settings_,
                   .keyAssigns = keyAssigns_,
                   .onChange = [this](const platform::Settings& settings) { Choose(settings); },
                   .onOptionsClosed = std::move(setup.onOptionsClosed),
                   .fullScreenElsewhere = setup.fullScreenElsewhere}) {
  if (recorder_) gameWindow_.RecordTo(*recorder_);
  if (feed_) gameWindow_.PlayBack(*feed_);
  auto& timer = gameWindow_.Form().DXTimer1;
  onPlayBegins_ = std::move(setup.onPlayBegins);
  timer.OnTimer = [this, tick = timer.OnTimer](std::uint32_t lagCount) {
    ++ticks_;
    tick(lagCount);
    if (!played_ && !feed_ && game::GameState.InGame) {
      played_ = true;
      if (onPlayBegins_) onPlayBegins_();
    }
  };
}

GameSession::~GameSession() {
  window_->Window().OnFullScreenChange = nullptr;
}

platform::KeySource& GameSession::GameKeys() {
  if (feed_) return *feed_;
  if (recorder_) return *recorder_;
  return window_->Keys();
}

platform::Clock& GameSession::GameClock(platform::Clock& clock) {
  if (feed_) return *feed_;
  return clock;
}

platform::JoystickSource& GameSession::GameJoystick(platform::JoystickSource& joystick) {
  // A playback's pad is the run's; a recording's is read through the recorder, which notes it.
  if (feed_) return *feed_;
  if (recorder_) return *recorder_;
  return joystick;
}

void GameSession::Choose(const platform::Settings& settings) {
  settings_ = settings;
  if (onSettingsChange_) onSettingsChange_(settings_);
}

void GameSession::WriteEnding(std::ostream& out) const {
  if (recorder_) recorder_->WriteEnding(out);
}

void GameSession::Show() {
  // The screen first: a renderer that needs OpenGL makes SDL replace the window, which had
  // better happen before it is shown and given the keyboard.
  platform::Screen& screen = window_->MakeScreen();
  gameWindow_.Show(screen);
  screen_ = &screen;
}

// Ticks run while the timer is enabled; otherwise the loop sleeps until the next event. Until
// the game window is first shown a tick finds no surface and does nothing, so then the loop
// ticks once per event rather than spin a core on empty ticks behind the splash.
bool GameSession::Idle() {
  auto& timer = gameWindow_.Form().DXTimer1;
  const auto& surface = gameWindow_.Form().DXDraw1;
  // A playback runs tick for tick at the screen's pace, then keeps its last picture.
  if (feed_) {
    if (!surface.Initialized()) return false;
    const bool more = gameWindow_.PlaybackTick();
    window_->TickDone();
    return more;
  }
  if (!timer.Enabled()) return gameWindow_.ShowNoticeFrame();
  timer.DoIdle();
  window_->TickDone();
  return timer.Enabled() && surface.Initialized();
}

std::ostream& RunsInMemory::Begin() {
  recording_.str("");
  return recording_;
}

void RunsInMemory::End(const GameSession& session) {
  last_ = Last(&session);
}

std::string RunsInMemory::Last(const GameSession* session) const {
  if (!session || !session->Recording()) return last_;
  std::ostringstream ending;
  session->WriteEnding(ending);
  if (!session->Played()) return last_;
  return recording_.str() + ending.str();
}

void ReplaceSession(std::unique_ptr<GameSession>& session, GameSession::Setup setup) {
  if (!session) {
    session = std::make_unique<GameSession>(std::move(setup));
    return;
  }
  // The run's state and the game window the sprites reach are the program's one each: making a
  // window takes both, so a window that cannot be made gives them back to the old one.
  const game::TGameState state = game::GameState;
  try {
    auto next = std::make_unique<GameSession>(std::move(setup));
    session = std::move(next);
  } catch (...) {
    game::GameState = state;
    game::Form1 = &session->Game().Form();
    throw;
  }
}

}  // namespace vortan::screens
