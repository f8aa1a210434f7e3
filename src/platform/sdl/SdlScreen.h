#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/engine/DXDraw.h"
#include "platform/sdl/FrameIntervals.h"
#include "platform/sdl/FramePacer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace vortan::platform {

// Shows 798 x 602 frames in an SDL window. Where the machine has a graphics processor, through
// the accelerated renderer and one streaming texture the size of the frame, waiting for the
// display's refresh. Where OpenGL would only be emulated on the processor (no graphics processor,
// or a virtual display), the frame is copied straight into the window's own pixels, which the
// display server reads from shared memory: one copy instead of an emulated OpenGL pipeline, and
// the frame pacer holds frames to the refresh rate.
class SdlScreen : public Screen {
 public:
  enum class Path { Accelerated, Software };

  // Raises a PlatformError when no renderer can be made for the window.
  SdlScreen(SDL_Window* window, PacerTime& time);
  ~SdlScreen() override;
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  bool Lost() override { return lost_; }
  bool Restore() override;
  void Present(const Pixmap& frame, bool waitVBlank) override;

  Path PresentationPath() const { return path_; }
  // The renderer SDL made, and for OpenGL the driver behind it.
  const std::string& RendererName() const { return rendererName_; }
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
  void Create();
  void Destroy();
  bool CreateAccelerated();
  void CreateSoftware();
  bool Upload(const Pixmap& frame);
  bool CopyToWindow(const Pixmap& frame);

  SDL_Window* window_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Path path_ = Path::Software;
  std::string rendererName_;
  int refreshRate_ = 0;
  PacerTime& time_;
  FramePacer pacer_;
  FrameIntervals intervals_;
  // Set by SDL's event watch, which runs on whichever thread pushes the event.
  std::atomic<bool> lost_ = false;
  std::uint64_t framesPresented_ = 0;
};

}  // namespace vortan::platform
