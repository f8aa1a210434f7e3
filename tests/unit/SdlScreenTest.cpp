#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/Application.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/Window.h"
#include "support/HeadlessVideo.h"

namespace vortan::platform {
namespace {

// The window-less driver offers no accelerated renderer, as a machine without a graphics processor
// does.
struct ScreenFixture : ::testing::Test {
  HeadlessVideo video;
  TApplication app;
  TWindow window{{"VORTAN", kSurfaceWidth, kSurfaceHeight, true, true}};
  SteadyPacerTime time;
  SdlScreen screen{window.Handle(), time};
  Pixmap frame{kSurfaceWidth, kSurfaceHeight};

  void Paint(Pixel seed) {
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x)
        frame.At(x, y) = (seed + static_cast<Pixel>(x * 7919 + y * 104729)) & 0xFFFFFFu;
  }

  // What the window shows now.
  Pixmap Shown() {
    SDL_Surface* surface = SDL_GetWindowSurface(window.Handle());
    Pixmap shown(surface->w, surface->h);
    for (int y = 0; y < surface->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(
          static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < surface->w; ++x) {
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(row[x], surface->format, &r, &g, &b);
        shown.At(x, y) = Rgb(r, g, b);
      }
    }
    return shown;
  }
};

TEST_F(ScreenFixture, TakesTheSoftwarePathWhereNothingIsAccelerated) {
  EXPECT_EQ(screen.PresentationPath(), SdlScreen::Path::Software);
  EXPECT_EQ(screen.RendererName(), "window surface");
}

TEST_F(ScreenFixture, ShowsTheWholeFrameUnscaled) {
  Paint(1);
  screen.Present(frame, true);
  EXPECT_EQ(Shown().pixels, frame.pixels);
  EXPECT_EQ(screen.FramesPresented(), 1u);
}

TEST_F(ScreenFixture, ARepaintShowsTheFrameAtOnceAndIsNoFrameOfItsOwn) {
  Paint(1);
  screen.Present(frame, true);
  Paint(2);
  screen.Present(frame, false);
  EXPECT_EQ(Shown().pixels, frame.pixels);
  EXPECT_EQ(screen.FramesPresented(), 1u);
}

TEST_F(ScreenFixture, AFrameOfAnotherSizeIsNotShown) {
  Paint(1);
  screen.Present(frame, true);
  const Pixmap before = Shown();
  screen.Present(Pixmap(10, 10, 0xFFFFFF), true);
  screen.Present(Pixmap(), true);
  EXPECT_EQ(Shown().pixels, before.pixels);
}

class ScreenResets : public ScreenFixture, public ::testing::WithParamInterface<SDL_EventType> {};

TEST_P(ScreenResets, ALostRendererIsMadeAnewByTheDrawingSurface) {
  SDL_Event reset{};
  reset.type = GetParam();
  SDL_PushEvent(&reset);
  EXPECT_TRUE(screen.Lost());

  struct NoFont : FontRenderer {
    void DrawText(Pixmap&, int, int, std::string_view, Pixel, int) override {}
  } font;
  TDXDraw draw(font);
  draw.Initialize(screen);
  int restored = 0;
  draw.OnRestoreSurface = [&] { ++restored; };
  ASSERT_TRUE(draw.CanDraw());
  EXPECT_EQ(restored, 1);
  EXPECT_FALSE(screen.Lost());
  draw.Fill(Rgb(1, 2, 3));
  draw.ShowFrame();
  EXPECT_EQ(Shown().At(400, 300), Rgb(1, 2, 3));
}

INSTANTIATE_TEST_SUITE_P(Events, ScreenResets,
                         ::testing::Values(SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET));

}  // namespace
}  // namespace vortan::platform
