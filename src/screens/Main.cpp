#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/Application.h"
#include "platform/DXDraw.h"
#include "platform/DXTimer.h"
#include "platform/SdlClock.h"
#include "platform/SdlScreen.h"
#include "platform/TtfFontRenderer.h"
#include "platform/Window.h"

using namespace vortan::platform;

int main() {
  try {
    TApplication app;
    SdlClock clock;
    SteadyPacerTime pacerTime;
    TtfFontRenderer font;
    TWindow window({"VORTAN", kSurfaceWidth, kSurfaceHeight, true, false});
    TDXDraw draw(font);
    TDXTimer timer(clock);
    timer.OnTimer = [&](std::uint32_t) {
      if (!draw.CanDraw()) return;
      draw.Fill(0);
      auto& canvas = draw.Canvas();
      canvas.SetBrushClear();
      canvas.SetFontColor(Rgb(255, 255, 255));
      canvas.SetFontSize(12);
      canvas.TextOut(10, 460, "Bombs release: 0");
      canvas.Release();
      draw.ShowFrame();
    };
    app.OnIdle = [&] {
      timer.DoIdle();
      return timer.Enabled();
    };
    window.OnClose = [&] { app.Terminate(); };
    window.OnExpose = [&] { draw.Repaint(); };
    window.Show();
    SdlScreen screen(window.Handle(), pacerTime);
    draw.Initialize(screen);
    timer.SetEnabled(true);
    const std::uint32_t start = clock.Millis();
    app.Run();
    const std::uint32_t elapsed = clock.Millis() - start;
    if (const char* stats = std::getenv("VORTAN_STATS"); stats && std::strcmp(stats, "1") == 0)
      std::printf("frames %llu seconds %.3f refresh %d renderer %s\n",
                  static_cast<unsigned long long>(screen.FramesPresented()), elapsed / 1000.0,
                  screen.RefreshRate(), screen.RendererName().c_str());
    draw.Finalize();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vortan: %s\n", e.what());
    return 1;
  }
}
