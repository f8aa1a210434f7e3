#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/sdl/Application.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/TtfFontRenderer.h"
#include "platform/sdl/Window.h"
#include "support/GameHarness.h"

namespace vortan {
namespace {

// A tick of the scene under the menu (no plane, no targets) with the HUD in the real font: the
// cheapest frame the game draws. Compare with BM_MemcpyBackBuffer of the same run.
void BM_TickEmptySceneTtfHud(benchmark::State& state) {
  platform::TtfFontRenderer font;
  GameHarness h(true, &font);
  game::GameState.BombCounterVisible = true;
  for (auto _ : state) h.Tick(17);
}
BENCHMARK(BM_TickEmptySceneTtfHud);

// The HUD alone: a black fill and the bomb count through the real font.
void BM_FillAndHudText(benchmark::State& state) {
  platform::TtfFontRenderer font;
  platform::TDXDraw draw(font);
  int bombs = 0;
  for (auto _ : state) {
    draw.Fill(0);
    auto& canvas = draw.Canvas();
    canvas.SetBrushClear();
    canvas.SetFontColor(platform::Rgb(255, 255, 255));
    canvas.SetFontSize(12);
    canvas.TextOut(10, 460, "Bombs release: " + std::to_string(bombs++ % 8));
    canvas.Release();
    benchmark::DoNotOptimize(draw.Surface().pixels.data());
  }
}
BENCHMARK(BM_FillAndHudText);

// Handing a frame to SDL's software renderer: the copies made on our side of the display
// server (SDL's window-less driver, so nothing is sent anywhere).
void BM_PresentSoftware(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  platform::TApplication app;
  platform::TWindow window(
      {"bench", platform::kSurfaceWidth, platform::kSurfaceHeight, true, true});
  platform::SteadyPacerTime time;
  platform::SdlScreen screen(window.Handle(), time);
  platform::Pixmap frame(platform::kSurfaceWidth, platform::kSurfaceHeight, 0x123456);
  for (auto _ : state) screen.Present(frame, false);
}
BENCHMARK(BM_PresentSoftware);

}  // namespace
}  // namespace vortan
