#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "data/ScreenPictures.h"
#include "data/Sounds.h"
#include "platform/Application.h"
#include "platform/FramePacer.h"
#include "platform/PictureDecoder.h"
#include "platform/SdlClock.h"
#include "platform/SdlJoystickSource.h"
#include "platform/SdlMixerDevice.h"
#include "platform/TracingSoundDevice.h"
#include "platform/TtfFontRenderer.h"
#include "screens/Form2.h"
#include "screens/GameWindow.h"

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

// VORTAN_STATS=1: how many frames went out in how long since the game window was shown.
void PrintStats(const screens::GameWindow& game, platform::Clock& clock) {
  const platform::SdlScreen* screen = game.Screen();
  if (!screen) return;
  std::printf("frames %llu seconds %.3f refresh %d renderer %s\n",
              static_cast<unsigned long long>(screen->FramesPresented()),
              (clock.Millis() - game.ShownAt()) / 1000.0, screen->RefreshRate(),
              screen->RendererName().c_str());
}

}  // namespace

int main() {
  try {
    platform::TApplication app;

    // The splash shows at once; any key or button on it brings the game window forward. Events
    // reach it only once the loop runs, when the game window exists.
    const platform::Pixmap icon = platform::DecodeBmp(data::IconBmp());
    screens::GameWindow* game = nullptr;
    screens::TForm2 splash(platform::DecodeJpeg(data::SplashJpg(), kSplashWidth, kSplashHeight),
                           icon, [&game] { game->Show(); });

    // The game window is made hidden behind it, with the menu music already playing.
    platform::SdlClock clock;
    platform::TtfFontRenderer font;
    platform::SdlMixerDevice mixer;
    platform::TracingSoundDevice traced(mixer, WaveNames(), std::cerr);
    // VORTAN_TRACE_SOUND=1 writes every start and stop of a sound to stderr.
    platform::SoundDevice& sound =
        EnvironmentSays("VORTAN_TRACE_SOUND") ? static_cast<platform::SoundDevice&>(traced) : mixer;
    platform::SdlJoystickSource joystick;
    platform::SteadyPacerTime pacerTime;
    screens::GameWindow gameWindow({clock, font, sound, joystick, pacerTime}, icon,
                                   [&app] { app.Terminate(); });
    game = &gameWindow;

    // Ticks run while the timer is enabled; otherwise the loop sleeps until the next event.
    // Until the game window is first shown a tick finds no surface and does nothing, so then the
    // loop ticks once per event rather than spin a core on empty ticks behind the splash.
    auto& timer = gameWindow.Form().DXTimer1;
    const auto& surface = gameWindow.Form().DXDraw1;
    app.OnIdle = [&timer, &surface] {
      if (!timer.Enabled()) return false;
      timer.DoIdle();
      return timer.Enabled() && surface.Initialized();
    };
    // Joysticks come and go as devices, not as events of a window.
    app.OnEvent = [&joystick](const SDL_Event& event) { joystick.HandleEvent(event); };
    app.Run();

    if (EnvironmentSays("VORTAN_STATS")) PrintStats(gameWindow, clock);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vortan: %s\n", error.what());
    return 1;
  }
}
