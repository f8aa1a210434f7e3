#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/engine/Error.h"
#include "platform/engine/SmoothScale.h"
#include "platform/sdl/Application.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/Window.h"
#include "support/CaseNames.h"
#include "support/HeadlessVideo.h"

namespace vortan::platform {
namespace {

// The window-less driver offers no accelerated renderer, as a machine without a graphics processor
// does. Its windows' pixels are in the picture's format, so the window surface serves; the
// renderer's path is asked for by name, as for a screen of another pixel format.
struct ScreenFixture : ::testing::Test {
  HeadlessVideo video;
  ScreenFixture() { unsetenv("VORTAN_PRESENTER"); }
  TApplication app;
  TWindow window{{"VORTAN", kSurfaceWidth, kSurfaceHeight, true, true}};
  SteadyPacerTime time;
  SdlScreen screen{window.Handle(), time};
  Pixmap frame{kSurfaceWidth, kSurfaceHeight};
  const TRect all = frame.Bounds();
  std::span<const TRect> All() const { return std::span(&all, 1); }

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

TEST_F(ScreenFixture, TakesTheWindowsOwnPixelsWhereNothingIsAccelerated) {
  EXPECT_EQ(screen.PresentationPath(), Presenter::Path::Surface);
  EXPECT_EQ(screen.RendererName(), "window surface");
}

// Hidden, as minimised on a desktop (the window-less driver has no minimising of its own).
TEST_F(ScreenFixture, NothingIsDrawnWhileTheWindowIsUnseenAndTheFirstFrameAfterShows) {
  Paint(1);
  screen.Present(frame, All(), true);
  SDL_HideWindow(window.Handle());
  EXPECT_TRUE(screen.Unseen());
  struct NoFont : FontRenderer {
    void DrawText(Pixmap&, int, int, std::string_view, Pixel, int) override {}
    TRect TextBounds(int, int, std::string_view, int) override { return {}; }
  } font;
  TDXDraw draw(font);
  draw.Initialize(screen);
  EXPECT_FALSE(draw.CanDraw());
  Paint(2);
  screen.Present(frame, All(), true);
  EXPECT_EQ(screen.FramesPresented(), 1u);
  SDL_ShowWindow(window.Handle());
  EXPECT_FALSE(screen.Unseen());
  EXPECT_TRUE(draw.CanDraw());
  screen.Present(frame, All(), true);
  EXPECT_EQ(Shown().pixels, frame.pixels);
}

TEST_F(ScreenFixture, ShowsTheWholeFrameUnscaled) {
  Paint(1);
  screen.Present(frame, All(), true);
  EXPECT_EQ(Shown().pixels, frame.pixels);
  EXPECT_EQ(screen.FramesPresented(), 1u);
}

// Only the changed rectangles are copied to the window; the rest of it keeps the frame before.
TEST_F(ScreenFixture, AfterTheFirstFrameOnlyTheChangedRectanglesReachTheWindow) {
  Paint(1);
  screen.Present(frame, All(), true);
  const Pixmap before = frame;
  Paint(2);
  const TRect changed[] = {{10, 20, 30, 40}, {700, 500, 798, 602}};
  screen.Present(frame, changed, true);
  const Pixmap shown = Shown();
  int wrong = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const bool inside = (x >= 10 && x < 30 && y >= 20 && y < 40) || (x >= 700 && y >= 500);
      wrong += shown.At(x, y) != (inside ? frame.At(x, y) : before.At(x, y));
    }
  EXPECT_EQ(wrong, 0);
}

// A restored screen holds nothing of the last frame: the next one goes whole, whatever changed.
TEST_F(ScreenFixture, TheFirstFrameAfterARestoreGoesWhole) {
  Paint(1);
  screen.Present(frame, All(), true);
  ASSERT_TRUE(screen.Restore());
  Paint(2);
  screen.Present(frame, std::span<const TRect>(), true);
  EXPECT_EQ(Shown().pixels, frame.pixels);
}

// The web page hands the screen its own presenter maker; a lost screen is made anew by the same
// one, never by the desktop's choice.
TEST(ScreenMaker, TheScreenMakesItsPresenterWithTheMakerItWasGivenAlsoOnRestore) {
  HeadlessVideo video;
  TApplication app;
  TWindow window{{"VORTAN", kSurfaceWidth, kSurfaceHeight, true, true}};
  SteadyPacerTime time;
  static int made = 0;
  made = 0;
  const PresenterMaker counting = [](SDL_Window* w) -> std::unique_ptr<Presenter> {
    ++made;
    return std::make_unique<SurfacePresenter>(w);
  };
  SdlScreen screen(window.Handle(), time, counting);
  EXPECT_EQ(made, 1);
  ASSERT_TRUE(screen.Restore());
  EXPECT_EQ(made, 2);
}

TEST_F(ScreenFixture, ARepaintShowsTheFrameAtOnceAndIsNoFrameOfItsOwn) {
  Paint(1);
  screen.Present(frame, All(), true);
  Paint(2);
  screen.Present(frame, All(), false);
  EXPECT_EQ(Shown().pixels, frame.pixels);
  EXPECT_EQ(screen.FramesPresented(), 1u);
}

TEST_F(ScreenFixture, AFrameOfAnotherSizeIsNotShown) {
  Paint(1);
  screen.Present(frame, All(), true);
  const Pixmap before = Shown();
  screen.Present(Pixmap(10, 10, 0xFFFFFF), All(), true);
  screen.Present(Pixmap(), All(), true);
  EXPECT_EQ(Shown().pixels, before.pixels);
}

// A window has one renderer at most, so SDL_CreateRenderer fails on one that has its own: the
// error names that call and SDL's reason, not the screen's pixel format.
TEST(MakePresenter, WhenNoPathServesTheErrorNamesTheCallThatFailed) {
  HeadlessVideo video;
  setenv("VORTAN_PRESENTER", "renderer", 1);
  TApplication app;
  TWindow window{{"VORTAN", kSurfaceWidth, kSurfaceHeight, true, true}};
  SDL_Renderer* taken = SDL_CreateRenderer(window.Handle(), -1, 0);
  ASSERT_NE(taken, nullptr) << SDL_GetError();
  try {
    MakePresenter(window.Handle());
    ADD_FAILURE() << "a second renderer was made";
  } catch (const PlatformError& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("SDL_CreateRenderer failed: Renderer already"));
    EXPECT_THAT(error.what(), ::testing::Not(::testing::HasSubstr("pixel format")));
  }
  SDL_DestroyRenderer(taken);
  unsetenv("VORTAN_PRESENTER");
}

class ScreenResets : public ScreenFixture, public ::testing::WithParamInterface<SDL_EventType> {};

TEST_P(ScreenResets, ALostRendererIsMadeAnewByTheDrawingSurface) {
  SDL_Event reset{};
  reset.type = GetParam();
  SDL_PushEvent(&reset);
  EXPECT_TRUE(screen.Lost());

  struct NoFont : FontRenderer {
    void DrawText(Pixmap&, int, int, std::string_view, Pixel, int) override {}
    TRect TextBounds(int, int, std::string_view, int) override { return {}; }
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

// Both processor paths draw the frame fitted to the window, centred on black.
struct PathCase {
  const char* presenter;
  Presenter::Path path;
};

class ScreenPaths : public ::testing::TestWithParam<PathCase> {
 protected:
  ScreenPaths() { setenv("VORTAN_PRESENTER", GetParam().presenter, 1); }
  ~ScreenPaths() override { unsetenv("VORTAN_PRESENTER"); }

  HeadlessVideo video;
  TApplication app;
  TWindow window{{"VORTAN", kSurfaceWidth, kSurfaceHeight, true, true, /*resizable=*/true}};
  SteadyPacerTime time;
  Pixmap frame{kSurfaceWidth, kSurfaceHeight};
  const TRect all = frame.Bounds();
  std::span<const TRect> All() const { return std::span(&all, 1); }
};

// The window's pixels after a present: the renderer on this driver draws into them too.
Pixmap ShownIn(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  Pixmap shown(surface->w, surface->h);
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x) {
      const Uint32 p = reinterpret_cast<const Uint32*>(
          static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch)[x];
      Uint8 r = 0, g = 0, b = 0;
      SDL_GetRGB(p, surface->format, &r, &g, &b);
      shown.At(x, y) = Rgb(r, g, b);
    }
  return shown;
}

TEST_P(ScreenPaths, TheFrameFillsTheWindowAtEachSize) {
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      frame.At(x, y) = Rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 200);
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{798, 602}, Size{1700, 1300}, Size{1024, 768}, Size{640, 480}}) {
    SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
    SDL_SetWindowSize(window.Handle(), size.w, size.h);
    SdlScreen screen(window.Handle(), time);
    ASSERT_EQ(screen.PresentationPath(), GetParam().path);
    screen.Present(frame, All(), false);
    const Placement placed = FitPicture(798, 602, size.w, size.h);
    EXPECT_EQ(screen.Placed(), placed);
    const Pixmap shown = ShownIn(window.Handle());
    ASSERT_EQ(shown.width, size.w);
    // Black beside the picture; its corners and middle where they belong, within the blur of
    // the smooth filter.
    if (placed.x > 0) {
      EXPECT_EQ(shown.At(placed.x - 1, size.h / 2), Rgb(0, 0, 0));
      EXPECT_EQ(shown.At(placed.x + placed.w, size.h / 2), Rgb(0, 0, 0));
    }
    if (placed.y > 0) {
      EXPECT_EQ(shown.At(size.w / 2, placed.y - 1), Rgb(0, 0, 0));
      EXPECT_EQ(shown.At(size.w / 2, placed.y + placed.h), Rgb(0, 0, 0));
    }
    auto expectNear = [](Pixel shownPixel, Pixel framePixel) {
      EXPECT_NEAR(RedOf(shownPixel), RedOf(framePixel), 2);
      EXPECT_NEAR(GreenOf(shownPixel), GreenOf(framePixel), 2);
      EXPECT_EQ(BlueOf(shownPixel), BlueOf(framePixel));
    };
    expectNear(shown.At(placed.x, placed.y), frame.At(0, 0));
    expectNear(shown.At(placed.x + placed.w - 1, placed.y + placed.h - 1), frame.At(797, 601));
    expectNear(shown.At(placed.x + placed.w / 2, placed.y + placed.h / 2), frame.At(399, 301));
  }
}

TEST_P(ScreenPaths, AWholeFactorRepeatsEachPixelExactly) {
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) frame.At(x, y) = (x + y) % 2 ? Rgb(255, 255, 255) : 0;
  SDL_SetWindowSize(window.Handle(), 1700, 1300);
  SdlScreen screen(window.Handle(), time);
  screen.Present(frame, All(), false);
  const Pixmap shown = ShownIn(window.Handle());
  int wrong = 0;
  for (int y = 0; y < 1204; ++y)
    for (int x = 0; x < 1596; ++x) wrong += shown.At(52 + x, 48 + y) != frame.At(x / 2, y / 2);
  EXPECT_EQ(wrong, 0);
}

// Two frames that differ only in two rectangles, one of them at the picture's corner.
struct ChangedFrames {
  static constexpr TRect changed[] = {{10, 20, 30, 40}, {700, 500, 798, 602}};
  Pixmap before{kSurfaceWidth, kSurfaceHeight};
  Pixmap after;
  ChangedFrames() {
    for (int y = 0; y < before.height; ++y)
      for (int x = 0; x < before.width; ++x)
        before.At(x, y) = static_cast<Pixel>(x * 7919 + y * 104729) & 0xFFFFFFu;
    after = before;
    for (const TRect& r : changed)
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) after.At(x, y) ^= 0x5A5A5Au;
  }
};

struct WindowSize {
  int w, h;
};

// Told which rectangles changed, the window shows at any size what drawing the whole frame
// shows, each rectangle drawn alone (grown by the smooth filter's reach where it scales smoothly).
TEST_P(ScreenPaths, TheChangedRectanglesShowAsTheWholeFrameWouldAtEverySize) {
  const ChangedFrames frames;
  for (const WindowSize size :
       {WindowSize{1700, 1300}, WindowSize{2394, 1806}, WindowSize{1024, 768}, WindowSize{640, 480},
        WindowSize{1920, 1080}, WindowSize{799, 603}}) {
    SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
    SDL_SetWindowSize(window.Handle(), size.w, size.h);
    SdlScreen screen(window.Handle(), time);
    screen.Present(frames.before, All(), true);
    screen.Present(frames.after, frames.changed, true);
    const Pixmap partly = ShownIn(window.Handle());
    screen.Present(frames.after, All(), true);
    const Pixmap whole = ShownIn(window.Handle());
    int wrong = 0;
    for (std::size_t i = 0; i < whole.pixels.size(); ++i)
      wrong += partly.pixels[i] != whole.pixels[i];
    EXPECT_EQ(wrong, 0);
  }
}

// At a whole factor nothing but the changed rectangles is drawn: told that only they changed,
// the window keeps the frame before everywhere else, even where the frame given differs.
TEST_P(ScreenPaths, AtAWholeFactorOnlyTheChangedRectanglesAreDrawn) {
  const ChangedFrames frames;
  Pixmap elsewhere = frames.after;
  for (Pixel& p : elsewhere.pixels) p ^= 0x0F0F0Fu;
  for (const TRect& r : frames.changed)
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) elsewhere.At(x, y) = frames.after.At(x, y);
  for (const WindowSize size : {WindowSize{1700, 1300}, WindowSize{2394, 1806}}) {
    SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
    SDL_SetWindowSize(window.Handle(), size.w, size.h);
    SdlScreen screen(window.Handle(), time);
    screen.Present(frames.before, All(), true);
    screen.Present(elsewhere, frames.changed, true);
    const Placement placed = screen.Placed();
    const int factor = placed.w / kSurfaceWidth;
    ASSERT_EQ(placed.w, kSurfaceWidth * factor);
    const Pixmap shown = ShownIn(window.Handle());
    int wrong = 0;
    for (int y = 0; y < placed.h; ++y)
      for (int x = 0; x < placed.w; ++x)
        wrong += shown.At(placed.x + x, placed.y + y) != frames.after.At(x / factor, y / factor);
    EXPECT_EQ(wrong, 0);
  }
}

// Scaled smoothly in the window's own pixels, too, nothing but the changed rectangles' reach is
// drawn: what lies beyond keeps the frame before, even where the frame given differs.
TEST(SmoothSurface, OnlyTheChangedRectanglesReachIsDrawn) {
  setenv("VORTAN_PRESENTER", "surface", 1);
  HeadlessVideo video;
  TApplication app;
  TWindow window{{"VORTAN", kSurfaceWidth, kSurfaceHeight, true, true, /*resizable=*/true}};
  SteadyPacerTime time;
  const ChangedFrames frames;
  Pixmap elsewhere = frames.after;
  for (Pixel& p : elsewhere.pixels) p ^= 0x0F0F0Fu;
  for (const WindowSize size : {WindowSize{1920, 1080}, WindowSize{640, 480}}) {
    SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
    SDL_SetWindowSize(window.Handle(), size.w, size.h);
    SdlScreen screen(window.Handle(), time);
    const TRect all = frames.before.Bounds();
    screen.Present(frames.before, std::span(&all, 1), true);
    const Pixmap before = ShownIn(window.Handle());
    screen.Present(elsewhere, frames.changed, true);
    const Pixmap shown = ShownIn(window.Handle());
    const Placement placed = screen.Placed();
    const SmoothScaler scaler(kSurfaceWidth, kSurfaceHeight, placed.w, placed.h);
    int redrawn = 0;
    int beyond = 0;
    int kept = 0;
    for (int y = 0; y < size.h; ++y)
      for (int x = 0; x < size.w; ++x) {
        const TRect pixel{x - placed.x, y - placed.y, x - placed.x + 1, y - placed.y + 1};
        bool reached = false;
        for (const TRect& r : frames.changed) reached |= scaler.Reach(r).Overlaps(pixel);
        if (reached) {
          redrawn += shown.At(x, y) != before.At(x, y);
        } else {
          ++beyond;
          kept += shown.At(x, y) == before.At(x, y);
        }
      }
    EXPECT_GT(redrawn, 0);
    EXPECT_EQ(kept, beyond);
  }
  unsetenv("VORTAN_PRESENTER");
}

INSTANTIATE_TEST_SUITE_P(Processor, ScreenPaths,
                         ::testing::Values(PathCase{"surface", Presenter::Path::Surface},
                                           PathCase{"renderer", Presenter::Path::Renderer}),
                         [](const auto& row) { return CaseName(row.param.presenter); });

INSTANTIATE_TEST_SUITE_P(Events, ScreenResets,
                         ::testing::Values(SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET),
                         [](const auto& row) {
                           return row.param == SDL_RENDER_TARGETS_RESET ? "RenderTargetsReset"
                                                                        : "RenderDeviceReset";
                         });

}  // namespace
}  // namespace vortan::platform
