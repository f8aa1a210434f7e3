/*
 * Puts the game's picture into an SDL window, either by writing the window's own pixels or through
 * an SDL renderer's texture. MakePresenter picks the way, trying an accelerated renderer, the
 * window's pixels and a plain renderer in turn unless the environment narrows the choice. Draw
 * comes before Show: it fits the picture to the window and copies the changed rectangles, and Show
 * sends the result out. Surface and texture keep the previous picture, so a change missing from
 * the list stays unseen until a full redraw.
 */
#include "platform/sdl/Presenter.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/engine/Error.h"
#include "platform/system/GraphicsDevice.h"

namespace vortan::platform {

namespace {

constexpr const char* kCannotShow = "Cannot show the game in its window: ";
// The picture's own pixel format, 0x00RRGGBB.
constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_XRGB8888;

int PitchOf(const Pixmap& picture) {
  return picture.width * static_cast<int>(sizeof(Pixel));
}

std::string OwnPixelsUnfit(Uint32 format) {
  return std::string("the window's own pixels are ") + SDL_GetPixelFormatName(format) +
         ", not the game's 32-bit XRGB8888";
}

// Blackens the surface around the placed picture.
void ClearAround(SDL_Surface* surface, const Placement& placed) {
  // The top and bottom strips span the surface and the side ones only the picture's height, so
  // none overlap. A 640x480 placement at (80, 60) in an 800x600 surface leaves strips of 800x60
  // above and below and 80x480 on each side.
  const int right = placed.x + placed.w;
  const int bottom = placed.y + placed.h;
  const SDL_Rect borders[] = {{0, 0, surface->w, placed.y},
                              {0, bottom, surface->w, surface->h - bottom},
                              {0, placed.y, placed.x, placed.h},
                              {right, placed.y, surface->w - right, placed.h}};
  for (const SDL_Rect& border : borders)
    if (border.w > 0 && border.h > 0) SDL_FillRect(surface, &border, 0);
}

// Each pixel of the part of the picture as a factor x factor square: sharp, as the picture was
// drawn.
void DrawRepeated(const Pixmap& picture, const TRect& part, SDL_Surface* surface,
                  const Placement& placed, int factor) {
  const int width = part.Right - part.Left;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * factor * sizeof(Pixel);
  for (int y = part.Top; y < part.Bottom; ++y) {
    // The part must already lie within the picture. With factor 3, placed.x 20 and part.Left 10,
    // picture row 4 starts at column 50 of the surface, 12 rows below placed.y.
    auto* first = static_cast<std::uint8_t*>(surface->pixels) +
                  static_cast<std::ptrdiff_t>(placed.y + y * factor) * surface->pitch +
                  static_cast<std::ptrdiff_t>(placed.x + part.Left * factor) * sizeof(Pixel);
    auto* out = reinterpret_cast<Pixel*>(first);
    const Pixel* in = picture.Row(y) + part.Left;
    if (factor == 2) {
      for (int x = 0; x < width; ++x, out += 2) out[0] = out[1] = in[x];
    } else {
      for (int x = 0; x < width; ++x)
        for (int i = 0; i < factor; ++i) *out++ = in[x];
    }
    // The first row is widened pixel by pixel and the other factor - 1 rows are copies of it. The
    // step is the surface's pitch, which can be longer than the drawn row.
    for (int i = 1; i < factor; ++i) std::memcpy(first + i * surface->pitch, first, rowBytes);
  }
}

}  // namespace

SurfacePresenter::SurfacePresenter(SDL_Window* window) : window_(window) {
  // Without this SDL would keep the window's pixels in an OpenGL texture, emulated on machines
  // without a graphics processor.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) throw PlatformError(std::string("SDL_GetWindowSurface failed: ") + SDL_GetError());
  // Draw writes the picture's pixels unconverted, so another layout is refused here, where
  // MakePresenter can still turn to a renderer.
  if (surface->format->format != kPictureFormat)
    throw PlatformError(OwnPixelsUnfit(surface->format->format));
}

bool SurfacePresenter::Draw(const Pixmap& picture, std::span<const TRect> changed) {
  // A new surface after each change of the window's size.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->format->format != kPictureFormat || picture.Empty()) return false;
  placed_ = FitPicture(picture.width, picture.height, surface->w, surface->h);
  const bool sameSize = placed_.w == picture.width && placed_.h == picture.height;
  // Drawing only the changes relies on the last picture still being in the surface at the same
  // place. Other pixel memory or another placement breaks that, so everything is drawn again.
  const bool fresh = surface->pixels != windowPixels_ || placed_.x != drawnAt_.x ||
                     placed_.y != drawnAt_.y || placed_.w != drawnAt_.w || placed_.h != drawnAt_.h;
  windowPixels_ = surface->pixels;
  drawnAt_ = placed_;
  sent_.clear();
  // Only the changed rectangles are drawn and sent: at the picture's own size, at a whole
  // multiple of it, and scaled smoothly, where each is drawn grown by the filter's reach.
  const int factor = sameSize ? 1
                     : WholeFactor(placed_, picture.width, picture.height)
                         ? placed_.w / picture.width
                         : 0;
  // A fresh surface has new borders as well, which sent_ does not list, so Show sends the whole
  // window.
  sendAll_ = fresh;
  if (fresh) ClearAround(surface, placed_);
  const TRect all = picture.Bounds();
  if (fresh) changed = std::span(&all, 1);
  if (factor == 0) {
    if (!smooth_.Fits(picture.width, picture.height, placed_.w, placed_.h))
      smooth_ = SmoothScaler(picture.width, picture.height, placed_.w, placed_.h);
    auto* origin =
        reinterpret_cast<Pixel*>(static_cast<std::uint8_t*>(surface->pixels) +
                                 static_cast<std::ptrdiff_t>(placed_.y) * surface->pitch) +
        placed_.x;
    for (const TRect& r : changed) {
      // Reach answers in the scaled picture's coordinates, counted from its top left corner, so
      // placed_ is added to get the window's.
      const TRect reach = smooth_.Reach(r);
      if (reach.Empty()) continue;
      smooth_.Draw(picture, reach, origin, surface->pitch);
      sent_.push_back({placed_.x + reach.Left, placed_.y + reach.Top, placed_.x + reach.Right,
                       placed_.y + reach.Bottom});
    }
    return true;
  }
  for (const TRect& r : changed) {
    const TRect part = Intersection(r, all);
    if (part.Empty()) continue;
    // At factor 2 and placed at (80, 60), the part from (10, 5) to (20, 15) lands on (100, 70) to
    // (120, 90).
    const TRect target{placed_.x + part.Left * factor, placed_.y + part.Top * factor,
                       placed_.x + part.Right * factor, placed_.y + part.Bottom * factor};
    if (factor > 1) {
      DrawRepeated(picture, part, surface, placed_, factor);
    } else if (SDL_ConvertPixels(part.Right - part.Left, part.Bottom - part.Top, kPictureFormat,
                                 picture.Row(part.Top) + part.Left, PitchOf(picture),
                                 kPictureFormat,
                                 static_cast<std::uint8_t*>(surface->pixels) +
                                     static_cast<std::ptrdiff_t>(target.Top) * surface->pitch +
                                     static_cast<std::ptrdiff_t>(target.Left) * sizeof(Pixel),
                                 surface->pitch) != 0) {
      return false;
    }
    sent_.push_back(target);
  }
  return true;
}

bool SurfacePresenter::Show() {
  if (sendAll_) return SDL_UpdateWindowSurface(window_) == 0;
  // When the last Draw changed nothing, SDL is not called, and that counts as success.
  if (sent_.empty()) return true;
  std::vector<SDL_Rect> rects;
  rects.reserve(sent_.size());
  for (const TRect& r : sent_) rects.push_back({r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top});
  return SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0;
}

RendererPresenter::RendererPresenter(SDL_Window* window, bool accelerated)
    : window_(window), accelerated_(accelerated) {
  // The accelerated renderer is asked to wait for the display's refresh when presenting, the kind
  // of wait FramePacer looks for; flags of 0 leave the choice of renderer to SDL.
  renderer_ = SDL_CreateRenderer(
      window_, -1, accelerated ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC : 0);
  if (!renderer_) throw PlatformError(std::string("SDL_CreateRenderer failed: ") + SDL_GetError());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  name_ = info.name;
  const std::string device = RendererDevice(renderer_, name_);
  if (!device.empty()) name_ += " (" + device + ")";
  // A renderer created as accelerated can still run on a software rasterizer, which its device
  // name gives away; MakePresenter then gives it up.
  emulated_ = IsSoftwareRasterizer(device) || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

RendererPresenter::~RendererPresenter() {
  // The texture goes first, as SDL_DestroyRenderer frees the renderer's textures and would leave
  // texture_ dangling.
  if (texture_) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
}

bool RendererPresenter::Draw(const Pixmap& picture, std::span<const TRect> changed) {
  if (picture.Empty()) return false;
  const TRect all = picture.Bounds();
  // A new texture holds nothing of the picture yet, so the caller's list is replaced by the whole
  // picture. When creation fails texture_ is null, and the next Draw tries again.
  if (!texture_ || textureWidth_ != picture.width || textureHeight_ != picture.height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, kPictureFormat, SDL_TEXTUREACCESS_STREAMING,
                                 picture.width, picture.height);
    if (!texture_) return false;
    textureWidth_ = picture.width;
    textureHeight_ = picture.height;
    changed = std::span(&all, 1);
  }
  // Only the changed rectangles go into the texture; the texture is then drawn whole, as the
  // renderer's own back buffer is undefined after a present.
  for (const TRect& r : changed) {
    const TRect part = Intersection(r, all);
    if (part.Empty()) continue;
    const SDL_Rect rect{part.Left, part.Top, part.Right - part.Left, part.Bottom - part.Top};
    if (SDL_UpdateTexture(texture_, &rect, picture.Row(part.Top) + part.Left, PitchOf(picture)) !=
        0)
      return false;
  }
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
  placed_ = FitPicture(picture.width, picture.height, width, height);
  // Chosen at each Draw, because a resized window can turn a whole multiple into a fraction: twice
  // the size stays sharp, one and a half times is smoothed.
  const bool sharp = (placed_.w == picture.width && placed_.h == picture.height) ||
                     WholeFactor(placed_, picture.width, picture.height);
  SDL_SetTextureScaleMode(texture_, sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  const SDL_Rect target{placed_.x, placed_.y, placed_.w, placed_.h};
  return SDL_RenderCopy(renderer_, texture_, nullptr, &target) == 0;
}

bool RendererPresenter::Show() {
  // SDL_RenderPresent reports no result, so there is no failure to pass on.
  SDL_RenderPresent(renderer_);
  return true;
}

std::string HowItDraws(Presenter::Path path, const std::string& name) {
  switch (path) {
    case Presenter::Path::Accelerated:
      return "drawing with the graphics processor: renderer " + name;
    case Presenter::Path::Surface:
      return "drawing with the processor: window pixels, scaled by the changed parts";
    case Presenter::Path::Renderer:
      return "drawing with the processor: renderer " + name;
    case Presenter::Path::Canvas:
      break;
  }
  return "drawing on the page's canvas: " + name;
}

std::unique_ptr<Presenter> MakePresenter(SDL_Window* window) {
  const char* asked = std::getenv("VORTAN_PRESENTER");
  const std::string_view wanted = asked ? asked : "";
  // An empty variable counts as unset; any other value skips the accelerated attempt.
  if (wanted.empty() && GraphicsDeviceMayBePresent()) {
    try {
      auto accelerated = std::make_unique<RendererPresenter>(window, true);
      // An emulated renderer is destroyed as the try block ends, before the window's own pixels
      // are asked for: SDL does not allow a renderer and a window surface on the same window.
      if (!accelerated->Emulated()) return accelerated;
    } catch (const PlatformError&) {
      // No graphics processor after all: the processor's paths below.
    }
  }
  // Why the window's own pixels did not serve, when they were not asked for alone.
  std::string surfaceFailure;
  const Uint32 format = SDL_GetWindowPixelFormat(window);
  // Asked for by name, the surface is tried whatever the window's format, and its failure is
  // final. Otherwise the format is looked at first, and a failure only leads on to the renderer.
  if (wanted == "surface" || (wanted != "renderer" && format == kPictureFormat)) {
    try {
      return std::make_unique<SurfacePresenter>(window);
    } catch (const PlatformError& error) {
      if (wanted == "surface") throw PlatformError(std::string(kCannotShow) + error.what());
      // Kept for the message in case the renderer fails too; a renderer asked for by name leaves
      // it empty.
      surfaceFailure = error.what();
    }
  } else if (wanted != "renderer") {
    surfaceFailure = OwnPixelsUnfit(format);
  }
  try {
    return std::make_unique<RendererPresenter>(window, false);
  } catch (const PlatformError& error) {
    // The renderer was the last way: its failure is the reason, the window's pixels the reason
    // the renderer was needed.
    throw PlatformError(std::string(kCannotShow) + error.what() +
                        (surfaceFailure.empty() ? "" : "; " + surfaceFailure));
  }
}

}  // namespace vortan::platform
