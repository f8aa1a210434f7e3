#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/DXDraw.h"
#include "platform/sdl/FrameIntervals.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/Presenter.h"

struct SDL_Window;
union SDL_Event;

namespace vortan::platform {

// Shows 798 x 602 frames in an SDL window, fitted to the window's size, through the presenter
// chosen for the window (on the desktop a graphics processor's renderer, the window's own pixels,
// or SDL's renderer for pixel formats the window's pixels cannot take; the web page's canvas).
// Where presenting does not wait for the display's refresh, the frame pacer holds frames to the
// refresh rate. While the window is minimised or hidden nothing is drawn or presented.
class SdlScreen : public Screen {
 public:
  // make chooses the presenter, now and after the screen was lost. Raises a PlatformError when no
  // path can show pictures in the window.
  SdlScreen(SDL_Window* window, PacerTime& time, PresenterMaker make = MakePresenter);
  ~SdlScreen() override;
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  bool Lost() override { return lost_; }
  bool Restore() override;
  bool Unseen() override;
  void Present(const Pixmap& frame, std::span<const TRect> changed, bool waitVBlank) override;

  // While the window is unseen: a frame's time passes, so that ticks keep the display's pace
  // without drawing.
  void HoldFrame() { pacer_.Hold(); }

  Presenter::Path PresentationPath() const { return presenter_->Kind(); }
  // The path's name, and for OpenGL the driver behind it.
  const std::string& RendererName() const { return presenter_->Name(); }
  // Where the last frame went in the window's drawable, in pixels.
  const Placement& Placed() const { return presenter_->Placed(); }
  // The refresh rate the display reports, 0 when it reports none.
  int RefreshRate() const { return refreshRate_; }
  const FramePacer& Pacer() const { return pacer_; }
  // Frames presented after a refresh (repaints are not counted).
  std::uint64_t FramesPresented() const { return framesPresented_; }
  // The intervals between those frames, once enabled.
  FrameIntervals& Intervals() { return intervals_; }
  const FrameIntervals& Intervals() const { return intervals_; }

 private:
  static int WatchResets(void* self, SDL_Event* event);

  SDL_Window* window_;
  PresenterMaker make_;
  std::unique_ptr<Presenter> presenter_;
  int refreshRate_ = 0;
  PacerTime& time_;
  FramePacer pacer_;
  FrameIntervals intervals_;
  // Set by SDL's event watch, which runs on whichever thread pushes the event.
  std::atomic<bool> lost_ = false;
  // What the window shows is not the last frame presented: the next one goes whole.
  bool stale_ = true;
  std::uint64_t framesPresented_ = 0;
};

}  // namespace vortan::platform
