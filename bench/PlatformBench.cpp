#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/engine/SmoothScale.h"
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

// Handing a frame to each path that draws on the processor, at the window's own size and fitted
// to a full-HD screen: the copies and the scaling made on our side of the display server (SDL's
// window-less driver, so nothing is sent anywhere). Argument 0: the window surface, 1: SDL's
// renderer with a streaming texture. A fourth argument of 1 sends, after a whole first frame, only
// rectangles the size of what a tick of play changes (the plane, a bomb, an explosion, the HUD).
void BM_Present(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("VORTAN_PRESENTER", state.range(0) == 0 ? "surface" : "renderer", 1);
  platform::TApplication app;
  platform::TWindow window({"bench", platform::kSurfaceWidth, platform::kSurfaceHeight, true, true,
                            /*resizable=*/true});
  SDL_SetWindowSize(window.Handle(), static_cast<int>(state.range(1)),
                    static_cast<int>(state.range(2)));
  platform::SteadyPacerTime time;
  platform::SdlScreen screen(window.Handle(), time);
  platform::Pixmap frame(platform::kSurfaceWidth, platform::kSurfaceHeight, 0x123456);
  const platform::TRect all = frame.Bounds();
  const platform::TRect play[] = {
      {500, 120, 611, 172}, {300, 200, 330, 230}, {200, 380, 262, 442}, {10, 455, 160, 475}};
  const bool damaged = state.range(3) == 1;
  screen.Present(frame, std::span(&all, 1), false);
  for (auto _ : state)
    screen.Present(frame, damaged ? std::span<const platform::TRect>(play) : std::span(&all, 1),
                   false);
  state.SetLabel(screen.RendererName());
  unsetenv("VORTAN_PRESENTER");
}
BENCHMARK(BM_Present)
    ->ArgsProduct({{0, 1}, {798}, {602}, {0, 1}})
    ->ArgsProduct({{0, 1}, {1920}, {1080}, {0, 1}})
    ->ArgsProduct({{0, 1}, {1700}, {1300}, {0, 1}});

// The whole picture scaled smoothly to full HD's 1432 x 1080 on the processor. Argument 0: our
// scaler, which also draws by parts; 1: SDL_SoftStretchLinear, which draws only whole frames.
void BM_SmoothScaleWhole(benchmark::State& state) {
  const platform::Pixmap picture(platform::kSurfaceWidth, platform::kSurfaceHeight, 0x123456);
  platform::Pixmap area(1432, 1080);
  platform::SmoothScaler scaler(picture.width, picture.height, area.width, area.height);
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<platform::Pixel*>(picture.pixels.data()), picture.width, picture.height, 32,
      picture.width * 4, SDL_PIXELFORMAT_XRGB8888);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(
      area.pixels.data(), area.width, area.height, 32, area.width * 4, SDL_PIXELFORMAT_XRGB8888);
  for (auto _ : state) {
    if (state.range(0) == 0)
      scaler.Draw(picture, area.Bounds(), area.pixels.data(), area.width * 4);
    else
      SDL_SoftStretchLinear(source, nullptr, target, nullptr);
    benchmark::DoNotOptimize(area.pixels.data());
  }
  SDL_FreeSurface(target);
  SDL_FreeSurface(source);
}
BENCHMARK(BM_SmoothScaleWhole)->Arg(0)->Arg(1);

}  // namespace
}  // namespace vortan
