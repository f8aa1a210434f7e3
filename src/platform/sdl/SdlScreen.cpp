#include "platform/sdl/SdlScreen.h"

#include <SDL.h>

#include <filesystem>
#include <string_view>

#include "platform/engine/Error.h"

namespace vortan::platform {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
constexpr int kPitch = kSurfaceWidth * static_cast<int>(sizeof(Pixel));

// Whether a graphics processor could be there at all: without a device node OpenGL can only be
// emulated on the processor.
bool GraphicsDevicePresent() {
  std::error_code ignored;
  for (const char* node : {"/dev/dri", "/dev/nvidia0"})
    if (std::filesystem::exists(node, ignored)) return true;
  return false;
}

// The OpenGL driver behind an OpenGL renderer, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
std::string GlDriverName() {
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsEmulatedGl(std::string_view driver) {
  for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (driver.find(software) != std::string_view::npos) return true;
  return false;
}

}  // namespace

SdlScreen::SdlScreen(SDL_Window* window, PacerTime& time)
    : window_(window),
      refreshRate_([window] {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window);
        return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate
                                                                              : 0;
      }()),
      time_(time),
      pacer_(time, refreshRate_) {
  Create();
  SDL_AddEventWatch(&SdlScreen::WatchResets, this);
}

SdlScreen::~SdlScreen() {
  SDL_DelEventWatch(&SdlScreen::WatchResets, this);
  Destroy();
}

int SdlScreen::WatchResets(void* self, SDL_Event* event) {
  if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
    static_cast<SdlScreen*>(self)->lost_ = true;
  return 0;
}

void SdlScreen::Create() {
  if (GraphicsDevicePresent() && CreateAccelerated()) {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kSurfaceWidth, kSurfaceHeight);
    if (!texture_) {
      const std::string reason = SDL_GetError();
      Destroy();
      throw PlatformError("Cannot create the drawing surface: " + reason);
    }
  } else {
    CreateSoftware();
  }
  lost_ = false;
}

bool SdlScreen::CreateAccelerated() {
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) return false;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  rendererName_ = info.name;
  if (rendererName_.starts_with("opengl")) {
    const std::string driver = GlDriverName();
    rendererName_ += " (" + driver + ")";
    if (IsEmulatedGl(driver)) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      return false;
    }
  }
  path_ = Path::Accelerated;
  return true;
}

void SdlScreen::CreateSoftware() {
  // Without this SDL would keep the window's pixels in an OpenGL texture: the emulation again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetWindowSurface(window_))
    throw PlatformError(std::string("Cannot create the drawing surface: ") + SDL_GetError());
  rendererName_ = "window surface";
  path_ = Path::Software;
}

void SdlScreen::Destroy() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
}

bool SdlScreen::Restore() {
  Destroy();
  try {
    Create();
  } catch (const PlatformError&) {
    lost_ = true;
    return false;
  }
  return true;
}

void SdlScreen::Present(const Pixmap& frame, bool waitVBlank) {
  if (lost_ || frame.width != kSurfaceWidth || frame.height != kSurfaceHeight) return;
  // A frame that fails to upload or show is skipped; the next one tries again.
  if (!(path_ == Path::Accelerated ? Upload(frame) : CopyToWindow(frame))) return;
  if (waitVBlank) pacer_.BeforePresent();
  if (path_ == Path::Accelerated)
    SDL_RenderPresent(renderer_);
  else
    SDL_UpdateWindowSurface(window_);
  if (waitVBlank) {
    pacer_.AfterPresent();
    ++framesPresented_;
    if (intervals_.Enabled()) intervals_.Record(time_.Now());
  }
}

bool SdlScreen::Upload(const Pixmap& frame) {
  if (SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(), kPitch) != 0) return false;
  return SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) == 0;
}

bool SdlScreen::CopyToWindow(const Pixmap& frame) {
  // The same surface each time unless the window changed size, which ours cannot.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->w < kSurfaceWidth || surface->h < kSurfaceHeight) return false;
  // A plain copy where the display's format is ours; a conversion elsewhere.
  return SDL_ConvertPixels(kSurfaceWidth, kSurfaceHeight, SDL_PIXELFORMAT_XRGB8888,
                           frame.pixels.data(), kPitch, surface->format->format, surface->pixels,
                           surface->pitch) == 0;
}

}  // namespace vortan::platform
