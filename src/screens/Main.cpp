#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/KeyTable.h"
#include "data/ScreenPictures.h"
#include "data/Sounds.h"
#include "game/ReplayFeed.h"
#include "game/ReplayRecorder.h"
#include "platform/decoders/PictureDecoder.h"
#include "platform/engine/ResidentPages.h"
#include "platform/engine/SettingsKeeper.h"
#include "platform/engine/SharedSound.h"
#include "platform/engine/TracingSoundDevice.h"
#include "platform/sdl/Application.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlJoystickSource.h"
#include "platform/sdl/SdlKeySource.h"
#include "platform/sdl/SdlMixerDevice.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/SettingsFile.h"
#include "platform/sdl/TtfFontRenderer.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/WindowPicture.h"
#include "platform/system/CommandLine.h"
#include "platform/system/ProcessSetup.h"
#include "platform/system/ProcessTime.h"
#include "platform/system/WarningLog.h"
#include "screens/Form2.h"
#include "screens/GameSession.h"
#include "screens/GameWindow.h"
#include "screens/RecentRuns.h"
#include "screens/ReplayOpening.h"

using namespace vortan;

namespace {

constexpr int kSplashWidth = 800;
constexpr int kSplashHeight = 600;

bool EnvironmentSays(const char* name) {
  const char* value = std::getenv(name);
  return value && std::strcmp(value, "1") == 0;
}

std::vector<std::string> WaveNames() {
  std::vector<std::string> names;
  for (const auto& wave : data::WaveItems()) names.push_back(wave.name);
  return names;
}

// What VORTAN_STATS=1 reports at the end, besides the screen's own counts.
struct StartTimes {
  // Wall-clock microseconds since 1970 when the splash had been shown: a launcher that noted the
  // time before starting the program takes the difference.
  long long splashShownUnixMicros = 0;
  // The processor time the process had taken by then, all its threads, from its start.
  long long splashCpuMicros = 0;
  // From the key or button that dismissed the splash to the game window's first frame shown.
  double gameFrameAfterKeyMillis = 0;
  // When each step of the start was done, in the same wall-clock microseconds, in order.
  std::vector<std::pair<const char*, long long>> steps;
};

long long UnixMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void StepDone(StartTimes& times, const char* step) {
  times.steps.emplace_back(step, UnixMicros());
}

double MillisSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double Millis(std::chrono::nanoseconds d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// VORTAN_STATS=1: how many frames went out in how long since the game window was shown, how far
// apart they went, and how soon the first ones came.
void PrintStats(const platform::SdlScreen* screen, const screens::GameWindow& game,
                platform::Clock& clock, const StartTimes& start) {
  if (!screen) return;
  std::printf("frames %llu seconds %.3f refresh %d renderer %s\n",
              static_cast<unsigned long long>(screen->FramesPresented()),
              (clock.Millis() - game.ShownAt()) / 1000.0, screen->RefreshRate(),
              screen->RendererName().c_str());
  const platform::FrameIntervals& intervals = screen->Intervals();
  std::printf("intervals %llu median_ms %.2f p99_ms %.2f longest_ms %.2f\n",
              static_cast<unsigned long long>(intervals.Count()), Millis(intervals.Quantile(0.5)),
              Millis(intervals.Quantile(0.99)), Millis(intervals.Longest()));
  std::printf("splash_shown_unix_us %lld game_frame_after_key_ms %.2f\n",
              start.splashShownUnixMicros, start.gameFrameAfterKeyMillis);
  std::printf("splash_cpu_us %lld\n", start.splashCpuMicros);
  for (const auto& [step, unixMicros] : start.steps)
    std::printf("start_step %s %lld\n", step, unixMicros);
}

// What the command line asks for: nothing, `--record FILE`, or `--play FILE` (also a file
// alone, as the file manager opens one).
struct CommandLine {
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> play;
};

CommandLine ReadCommandLine(const std::vector<std::filesystem::path>& words) {
  CommandLine line;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string word = platform::Utf8Name(words[i]);
    const bool named = i + 1 < words.size();
    if (word == "--record" && named)
      line.record = words[++i];
    else if (word == "--play" && named)
      line.play = words[++i];
    else if (!word.starts_with('-') && !line.play)
      line.play = words[i];
    else
      throw std::runtime_error("unknown argument '" + word +
                               "'; usage: vortan [--record FILE | --play FILE]");
  }
  if (line.record && line.play) throw std::runtime_error("--record and --play go one at a time");
  return line;
}

// Where the run's input goes: `--record`'s file, replaced, else the player's recent runs beside
// the settings. Only a file the player named is worth stopping for when it cannot be written.
struct Recording {
  std::unique_ptr<std::ofstream> named;
  std::unique_ptr<screens::RecentRuns> recent;
  std::ostream* Stream() {
    if (named) return named.get();
    return recent ? &recent->Stream() : nullptr;
  }
};

Recording OpenRecording(const CommandLine& line, const std::filesystem::path& settings,
                        std::ostream& warnings) {
  Recording recording;
  if (line.record) {
    recording.named =
        std::make_unique<std::ofstream>(*line.record, std::ios::binary | std::ios::trunc);
    if (!*recording.named)
      throw std::runtime_error("cannot write the replay " + platform::Utf8Name(*line.record));
  } else if (!settings.empty()) {  // else no home to keep them in
    const std::filesystem::path home = settings.parent_path();
    recording.recent =
        std::make_unique<screens::RecentRuns>(home / "runs", home / "last.replay", warnings);
  }
  return recording;
}

// A game window on the desktop: an SDL window of its own, its keys, and the screen made for it
// as it is first shown.
class DesktopSessionWindow : public screens::SessionWindow {
 public:
  DesktopSessionWindow(bool fullScreen, platform::PacerTime& pacerTime, std::ostream& warnings)
      : window_(screens::GameWindow::Settings(fullScreen)),
        keys_(window_.Handle()),
        pacerTime_(pacerTime),
        warnings_(warnings) {}

  platform::DesktopWindow& Window() override { return window_; }
  platform::KeySource& Keys() override { return keys_; }
  platform::Screen& MakeScreen() override {
    screen_ = std::make_unique<platform::SdlScreen>(window_.Handle(), pacerTime_);
    warnings_ << "vortan: "
              << platform::HowItDraws(screen_->PresentationPath(), screen_->RendererName()) << '\n';
    return *screen_;
  }
  // While nobody sees the window (minimised) a tick draws nothing, and a frame's time passes in
  // place of the wait for the display.
  void TickDone() override {
    if (screen_ && screen_->Unseen()) screen_->HoldFrame();
  }
  platform::SdlScreen* Screen() { return screen_.get(); }

 private:
  platform::TWindow window_;
  platform::SdlKeySource keys_;
  platform::PacerTime& pacerTime_;
  std::ostream& warnings_;
  std::unique_ptr<platform::SdlScreen> screen_;
};

// A file dropped on a window of the game: a replay plays in a new session in place of the one
// in progress; one that cannot be played gets its message in the error box, and play goes on.
class DroppedReplays : public screens::DropTarget {
 public:
  DroppedReplays(platform::TApplication& app, std::function<void(replay::Replay run)> play)
      : app_(app), play_(std::move(play)) {}
  void PlayReplay(replay::Replay run) override { play_(std::move(run)); }
  void Refuse(const std::string& message) override {
    app_.ShowException(std::runtime_error(message));
  }

 private:
  platform::TApplication& app_;
  std::function<void(replay::Replay run)> play_;
};

}  // namespace

int main(int argc, char** argv) {
  StartTimes startTimes;
  StepDone(startTimes, "main");
  // First of all, before any library opens a descriptor.
  platform::PrepareProcess();
  platform::GiveBackLargeBlocksAtOnce();
  // Made in the block below; kept past it so that a failure once the video is up still reaches
  // the player in the error box after the windows have gone.
  std::optional<platform::TApplication> app;
  // The warnings go to standard error, and on Windows to a log beside the settings as well.
  const std::filesystem::path settingsPath = platform::SettingsFile::DefaultPath();
  platform::WarningLog warningLog(std::cerr, platform::LogFileIn(settingsPath.parent_path()));
  std::ostream& warnings = warningLog.Stream();
  try {
    const bool stats = EnvironmentSays("VORTAN_STATS");
    const CommandLine commandLine = ReadCommandLine(platform::ProgramArguments(argc, argv));
    platform::SettingsFile settingsFile(settingsPath, warnings);
    platform::Settings settings = settingsFile.Load();
    // Said once: the defaults are written down for the next start.
    if (std::error_code none; !std::filesystem::exists(settingsFile.Path(), none))
      settingsFile.Save(settings);
    // A playback records nothing: the player's runs stay as they were.
    Recording recording;
    if (!commandLine.play) recording = OpenRecording(commandLine, settingsFile.Path(), warnings);
    StepDone(startTimes, "settings");
    app.emplace();
    StepDone(startTimes, "video");
    // Read once the video is up, so that a file the game cannot play gets its error box.
    std::optional<replay::Replay> run;
    if (commandLine.play) run = screens::LoadReplay(*commandLine.play);

    // The splash shows at once; any key or button on it brings the game window forward. Events
    // reach it only once the loop runs, when the game window exists. The splash window is done
    // with once hidden: it goes, with its pixels, before the game window makes its own.
    const platform::Pixmap icon = platform::DecodeBmp(data::IconBmp());
    // Decoded on this thread: a second thread before the display's input method has read its
    // compose table would make every character of that reading take a lock, which costs more
    // than the decoding.
    platform::Pixmap splashPicture =
        platform::DecodeJpeg(data::SplashJpg(), kSplashWidth, kSplashHeight);
    StepDone(startTimes, "pictures");
    std::optional<std::chrono::steady_clock::time_point> dismissedAt;
    std::optional<screens::TForm2> splash;
    {
      auto splashWindow = std::make_unique<platform::TWindow>(screens::TForm2::Settings());
      auto painter = std::make_unique<platform::WindowPicture>(*splashWindow);
      splash.emplace(std::move(splashWindow), std::move(painter), std::move(splashPicture), icon,
                     [&dismissedAt] { dismissedAt = std::chrono::steady_clock::now(); });
    }
    if (run) dismissedAt = std::chrono::steady_clock::now();  // a playback goes straight on
    startTimes.splashShownUnixMicros = UnixMicros();
    startTimes.splashCpuMicros = platform::ProcessCpuMicros();
    StepDone(startTimes, "splash");
    platform::ReleasePages(data::SplashJpg());  // decoded into the splash's picture

    // The game window is made hidden behind it, with the menu music already playing.
    platform::SdlClock clock;
    platform::TtfFontRenderer font;
    StepDone(startTimes, "font");
    platform::SdlMixerDevice mixer(warnings);
    platform::TracingSoundDevice traced(mixer, WaveNames(), std::cerr);
    // VORTAN_TRACE_SOUND=1 writes every start and stop of a sound to stderr.
    platform::SoundDevice& sound =
        EnvironmentSays("VORTAN_TRACE_SOUND") ? static_cast<platform::SoundDevice&>(traced) : mixer;
    platform::SdlJoystickSource joystick;
    StepDone(startTimes, "joystick");
    platform::SteadyPacerTime pacerTime;
    platform::SharedSound sharedSound(sound);
    const screens::SessionDevices devices{
        .clock = clock, .font = font, .sound = sharedSound, .joystick = joystick, .icon = icon};
    // The player's changes are kept in the file once per burst of them, and at the end.
    platform::SettingsKeeper keeper(
        settings, clock, [&settingsFile](const platform::Settings& s) { settingsFile.Save(s); });
    // Each game in a window of its own, with the settings as the player last chose them.
    auto sessionSetup = [&](screens::SessionRun what) {
      return screens::GameSession::Setup{
          .devices = devices,
          .window = std::make_unique<DesktopSessionWindow>(keeper.Current().fullScreen, pacerTime,
                                                           warnings),
          .run = std::move(what),
          .settings = keeper.Current(),
          .onSettingsChange =
              [&keeper](const platform::Settings& chosen) { keeper.Change(chosen); },
          .onOptionsClosed = [&keeper] { keeper.Flush(); },
          .onEnd = [&app] { app->Terminate(); },
          .onPlayBegins =
              [&recording] {
                if (recording.recent) recording.recent->PlayBegan();
              }};
    };
    std::unique_ptr<screens::GameSession> session;
    screens::ReplaceSession(
        session, sessionSetup({.recordTo = recording.Stream(), .playBack = std::move(run)}));
    auto sessionScreen = [&session] {
      return static_cast<DesktopSessionWindow&>(session->Window()).Screen();
    };
    StepDone(startTimes, "game_window");

    // A failure while the game window opens after the splash, carried out of the event loop.
    std::exception_ptr openingFailure;
    app->OnIdle = [&] {
      if (dismissedAt && !session->Shown()) {
        const bool first = splash.has_value();
        splash.reset();
        if (first) platform::ReturnFreedPages();
        try {
          session->Show();
        } catch (...) {
          // With the splash gone and no game window there is nothing left on the screen: the
          // program ends and says why, rather than wait for events that no window will bring.
          openingFailure = std::current_exception();
          app->Terminate();
          return false;
        }
        if (stats) {
          if (first) startTimes.gameFrameAfterKeyMillis = MillisSince(*dismissedAt);
          sessionScreen()->Intervals().Enable();
        }
      }
      // A change waiting to be kept wakes the loop when it is due, events or none.
      if (const std::optional<std::uint32_t> due = keeper.Poll()) app->WakeWithin(*due);
      return session->Idle();
    };
    joystick.ListenTo(*app);
    // A game controller's buttons pass the splash, then command the game window.
    joystick.OnButtonDown = [&splash, &session](platform::PadButton button) {
      if (!splash || splash->Dismissed()) return session->PadButtonDown(button);
      splash->PadButtonDown();
      return true;
    };
    // The game's sound is heard only while one of its windows has the focus; play goes on.
    bool active = true;
    app->OnActiveChange = [&session, &active](bool nowActive) {
      active = nowActive;
      session->Game().Mute().SetFocusLost(!active);
    };
    // A replay dropped on the window, or on the splash, plays as one named by --play would. The
    // game in progress gives way once the playback is made: its window goes, and with it its
    // recording, which keeps the run up to the drop; the playback records nothing.
    DroppedReplays drops(*app, [&](replay::Replay dropped) {
      screens::ReplaceSession(session, sessionSetup({.playBack = std::move(dropped)}));
      // A drop from a file manager leaves the focus where it was, with the file manager.
      session->Game().Mute().SetFocusLost(!active);
      if (!dismissedAt) dismissedAt = std::chrono::steady_clock::now();
    });
    app->OnDropFile = [&drops](const std::filesystem::path& path) {
      screens::TakeDroppedFile(path, drops);
    };
    app->Run();
    if (openingFailure) std::rethrow_exception(openingFailure);

    if (stats) PrintStats(sessionScreen(), session->Game(), clock, startTimes);
    return 0;
  } catch (const std::exception& error) {
    // Once the video is up the error box says it too: a player who started the game from the
    // desktop's menu sees no standard error. Before it, the system's own way of telling.
    if (app)
      app->ShowException(error);
    else
      platform::ReportStartFailure(error.what());
    return 1;
  }
}
