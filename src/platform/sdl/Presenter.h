#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Fit.h"
#include "platform/engine/Pixmap.h"
#include "platform/engine/SmoothScale.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace vortan::platform {

// Puts a picture in a window: fitted to the window's drawable, centred, the rest black (see
// FitPicture). One path per window, chosen when the window first shows (MakePresenter).
class Presenter {
 public:
  enum class Path {
    Accelerated,  // SDL's renderer on a graphics processor, presenting after the refresh
    Surface,      // the window's own pixels, drawn by the processor
    Renderer,     // SDL's renderer without a graphics processor: any pixel format it converts to
    Canvas,       // a web page's canvas, through its 2D context
  };

  virtual ~Presenter() = default;
  virtual Path Kind() const = 0;
  // For the statistics: "window surface", or the renderer SDL made and what it draws on (its
  // OpenGL driver, its Direct3D adapter).
  virtual const std::string& Name() const = 0;
  // Draws the picture, of which only the rectangles in `changed` differ from the picture drawn
  // before; false when the window cannot take it now (the frame is then skipped).
  virtual bool Draw(const Pixmap& picture, std::span<const TRect> changed) = 0;
  // Shows what was drawn; false when it did not reach the window.
  virtual bool Show() = 0;
  // Where the last picture went, in drawable pixels.
  const Placement& Placed() const { return placed_; }

 protected:
  Placement placed_;
};

// The window's own pixels, which the display server reads from shared memory: one copy per frame,
// or the picture scaled by the processor (repeated pixels for a whole factor, a linear filter
// otherwise), only the changed rectangles drawn and sent. Serves windows whose pixels are 32 bits
// in the picture's own order.
class SurfacePresenter : public Presenter {
 public:
  // Raises a PlatformError when the window has no pixels of that format.
  explicit SurfacePresenter(SDL_Window* window);
  Path Kind() const override { return Path::Surface; }
  const std::string& Name() const override { return name_; }
  bool Draw(const Pixmap& picture, std::span<const TRect> changed) override;
  bool Show() override;

 private:
  SDL_Window* window_;
  std::string name_ = "window surface";
  // The window's pixels and the place the last picture went there: a new surface or a new place
  // holds nothing of the picture yet, so it is drawn whole.
  void* windowPixels_ = nullptr;
  Placement drawnAt_;
  // What Show sends to the display server, in window pixels: the changed rectangles, or the
  // whole window.
  std::vector<TRect> sent_;
  bool sendAll_ = true;
  SmoothScaler smooth_;
};

// SDL's renderer with one streaming texture of the picture's size: it converts to whatever pixel
// format the window has and scales on the way; on a graphics processor that is its work, and
// presenting waits for the display's refresh.
class RendererPresenter : public Presenter {
 public:
  // accelerated: only a renderer on a graphics processor, waiting for the refresh; otherwise
  // whichever renderer SDL can make. Raises a PlatformError when there is none.
  RendererPresenter(SDL_Window* window, bool accelerated);
  ~RendererPresenter() override;
  RendererPresenter(const RendererPresenter&) = delete;
  RendererPresenter& operator=(const RendererPresenter&) = delete;

  Path Kind() const override { return accelerated_ ? Path::Accelerated : Path::Renderer; }
  const std::string& Name() const override { return name_; }
  bool Draw(const Pixmap& picture, std::span<const TRect> changed) override;
  bool Show() override;
  // Whether the renderer draws on the processor standing in for a graphics processor (an
  // emulated OpenGL, WARP), so that the processor's own paths are cheaper.
  bool Emulated() const { return emulated_; }

 private:
  SDL_Window* window_;
  bool accelerated_;
  bool emulated_ = false;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  std::string name_;
};

// The path for a window: a graphics processor's renderer where there is one; else the window's own
// pixels where they are in the picture's format; else SDL's renderer, which converts.
// VORTAN_PRESENTER=surface or =renderer asks for one of the last two (to measure them). Raises a
// PlatformError when no path can serve the window, naming the SDL call that failed last and why
// the window's own pixels would not do.
std::unique_ptr<Presenter> MakePresenter(SDL_Window* window);

// How a window's picture is drawn, in one line for the player's log: "drawing with the graphics
// processor: renderer direct3d11 (...)", or "drawing with the processor: window pixels, scaled by
// the changed parts".
std::string HowItDraws(Presenter::Path path, const std::string& name);

// Makes the presenter of a window: MakePresenter on the desktop; the web page hands its own.
using PresenterMaker = std::unique_ptr<Presenter> (*)(SDL_Window* window);

}  // namespace vortan::platform
