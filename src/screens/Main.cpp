#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include "data/Images.h"
#include "data/KeyTable.h"
#include "data/ScreenPictures.h"
#include "data/Sounds.h"
#include "game/Form1.h"
#include "platform/Application.h"
#include "platform/PictureDecoder.h"
#include "platform/SdlClock.h"
#include "platform/SdlJoystickSource.h"
#include "platform/SdlKeySource.h"
#include "platform/SdlMixerDevice.h"
#include "platform/SdlScreen.h"
#include "platform/TtfFontRenderer.h"
#include "platform/Window.h"

namespace {

using namespace vortan;

bool StatsWanted() {
  const char* stats = std::getenv("VORTAN_STATS");
  return stats && std::strcmp(stats, "1") == 0;
}

// For the window tests and the benchmarks: how many frames were shown in how long.
void PrintStats(const platform::SdlScreen* screen, std::uint32_t millis) {
  if (!screen) return;
  std::printf("frames %llu seconds %.3f refresh %d renderer %s\n",
              static_cast<unsigned long long>(screen->FramesPresented()), millis / 1000.0,
              screen->RefreshRate(), screen->RendererName().c_str());
}

int Run() {
  platform::TApplication app;
  platform::SdlClock clock;
  platform::SteadyPacerTime pacerTime;
  platform::TtfFontRenderer font;
  platform::SdlMixerDevice sound;
  platform::SdlJoystickSource joystick;

  platform::TWindow window(
      {game::TForm1::Caption, game::TForm1::ClientWidth, game::TForm1::ClientHeight, true, false});
  window.SetIcon(platform::DecodeBmp(data::IconBmp()));
  platform::SdlKeySource keys(window.Handle());

  // Made when the window is first shown; it outlives the form, whose surface draws on it.
  std::unique_ptr<platform::SdlScreen> screen;
  game::TForm1 form({clock, font, sound, keys, joystick, data::ImageItems(), data::WaveItems(),
                     data::KeyAssigns(), [&app] { app.Terminate(); }});

  app.OnIdle = [&form] {
    form.DXTimer1.DoIdle();
    return form.DXTimer1.Enabled();
  };
  app.OnEvent = [&joystick](const SDL_Event& event) { joystick.HandleEvent(event); };
  window.OnKeyDown = [&form](int key) { form.FormKeyDown(static_cast<std::uint16_t>(key)); };
  window.OnClose = [&app] { app.Terminate(); };
  window.OnExpose = [&form] { form.DXDraw1.Repaint(); };

  window.Show();
  // A surface that cannot be made is reported once; the ticks then do nothing.
  try {
    screen = std::make_unique<platform::SdlScreen>(window.Handle(), pacerTime);
    form.DXDraw1.Initialize(*screen);
  } catch (const std::exception& error) {
    app.ShowException(error);
  }

  const std::uint32_t start = clock.Millis();
  app.Run();
  if (StatsWanted()) PrintStats(screen.get(), clock.Millis() - start);
  form.DXDraw1.Finalize();
  return 0;
}

}  // namespace

int main() {
  try {
    return Run();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vortan: %s\n", error.what());
    return 1;
  }
}
