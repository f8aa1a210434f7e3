/*
 * Draws frames through a presenter and paces those that wait for the refresh. An SDL event watch
 * sets lost_ when the renderer's targets or device are reset; Present then returns without drawing
 * until Restore has made a new presenter, and stale_ makes the frame after that go out whole.
 */
#include "platform/sdl/SdlScreen.h"

#include <SDL.h>

#include "platform/engine/Error.h"

namespace vortan::platform {

SdlScreen::SdlScreen(SDL_Window* window, PacerTime& time, PresenterMaker make)
    : window_(window),
      make_(make),
      presenter_(make(window)),
      refreshRate_([window] {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window);
        return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate
                                                                              : 0;
      }()),
      time_(time),
      pacer_(time, refreshRate_) {
  // The watch holds a bare this, so the destructor must remove it before the members go.
  SDL_AddEventWatch(&SdlScreen::WatchResets, this);
}

SdlScreen::~SdlScreen() {
  SDL_DelEventWatch(&SdlScreen::WatchResets, this);
}

int SdlScreen::WatchResets(void* self, SDL_Event* event) {
  if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
    static_cast<SdlScreen*>(self)->lost_ = true;
  return 0;
}

bool SdlScreen::Restore() {
  // The old renderer goes before the new one is made: a window has one at a time.
  presenter_.reset();
  try {
    presenter_ = make_(window_);
  } catch (const PlatformError&) {
    lost_ = true;
    return false;
  }
  lost_ = false;
  stale_ = true;
  return true;
}

bool SdlScreen::Unseen() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  return (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0 || !(flags & SDL_WINDOW_SHOWN);
}

void SdlScreen::Present(const Pixmap& frame, std::span<const TRect> changed, bool waitVBlank) {
  if (lost_ || !presenter_ || Unseen() || frame.width != kSurfaceWidth ||
      frame.height != kSurfaceHeight)
    return;
  // A named local, because changed may come to point at it and must stay valid through Draw.
  const TRect all = frame.Bounds();
  if (stale_) changed = std::span(&all, 1);
  // A frame that fails to draw is skipped; the next one goes whole.
  stale_ = true;
  if (!presenter_->Draw(frame, changed)) return;
  if (waitVBlank) pacer_.BeforePresent();
  // A failed Show leaves stale_ set, as a failed Draw does, so the next frame's changed rectangles
  // are ignored.
  stale_ = !presenter_->Show();
  if (waitVBlank) {
    pacer_.AfterPresent();
    ++framesPresented_;
    if (intervals_.Enabled()) intervals_.Record(time_.Now());
  }
}

}  // namespace vortan::platform
