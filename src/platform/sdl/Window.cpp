#include "platform/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "platform/engine/Error.h"
#include "platform/engine/Fit.h"
#include "platform/sdl/VirtualKeys.h"
#include "platform/system/WindowManager.h"

namespace vortan::platform {

namespace {

constexpr const char* kWindowKey = "vortan.window";

std::optional<TMouseButton> ButtonOf(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return TMouseButton::mbLeft;
    case SDL_BUTTON_RIGHT:
      return TMouseButton::mbRight;
    case SDL_BUTTON_MIDDLE:
      return TMouseButton::mbMiddle;
    case SDL_BUTTON_X1:
      return TMouseButton::mbExtra1;
    case SDL_BUTTON_X2:
      return TMouseButton::mbExtra2;
    default:
      return std::nullopt;
  }
}

// Whether SDL's full screen takes the window to the whole screen here. SDL's drivers that show
// nothing have no desktop to ask; through X11 only a window manager does it; Wayland, Windows and
// a browser do it themselves.
bool DesktopDoesFullScreen(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  if (name.empty() || name == "dummy" || name == "offscreen") return false;
  return name != "x11" || X11WindowManagerDoesFullScreen(window);
}

// The part of the first screen that windows may take: without the panels of the desktop, where
// the desktop says where they are.
Placement UsableArea() {
  SDL_Rect area{};
  if ((SDL_GetDisplayUsableBounds(0, &area) != 0 || area.w <= 0 || area.h <= 0) &&
      SDL_GetDisplayBounds(0, &area) != 0)
    return {0, 0, 1 << 15, 1 << 15};
  return {area.x, area.y, area.w, area.h};
}

}  // namespace

TWindow::TWindow(const WindowSettings& settings)
    : pictureWidth_(settings.clientWidth),
      pictureHeight_(settings.clientHeight),
      bordered_(settings.bordered),
      fullScreenKeys_(settings.fullScreenKeys) {
  // High-density displays give the drawable their full count of pixels.
  Uint32 flags =
      (settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN) | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!settings.bordered) flags |= SDL_WINDOW_BORDERLESS;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  // Placed by hand: SDL centres on the whole screen, which puts a window larger than a small
  // screen at negative coordinates, its title bar out of reach.
  const Placement where =
      settings.keepPictureSize
          ? Placement{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.clientWidth,
                      settings.clientHeight}
          : PlaceWindow(settings.clientWidth, settings.clientHeight, UsableArea());
  window_ = SDL_CreateWindow(settings.caption.c_str(), where.x, where.y, where.w, where.h, flags);
  if (!window_) throw PlatformError(std::string("Cannot create a window: ") + SDL_GetError());
  id_ = SDL_GetWindowID(window_);
  SDL_SetWindowData(window_, kWindowKey, this);
  if (settings.fullScreen) SetFullScreen(true);
}

TWindow::~TWindow() {
  if (hand_) {
    if (cursor_ == TCursor::crHandPoint) SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(hand_);
  }
  SDL_DestroyWindow(window_);
}

TWindow* TWindow::FromId(std::uint32_t id) {
  SDL_Window* window = id ? SDL_GetWindowFromID(id) : nullptr;
  return window ? static_cast<TWindow*>(SDL_GetWindowData(window, kWindowKey)) : nullptr;
}

void TWindow::Show() {
  SDL_ShowWindow(window_);
  if (!framePlaced_ && !fullScreen_) PlaceFrame();
  SDL_RaiseWindow(window_);
  // Without a window manager nobody else gives the keyboard to the window that was just shown.
  SDL_SetWindowInputFocus(window_);
}

void TWindow::PlaceFrame() {
  // A window manager's frame is known once it has framed the shown window: the window is placed
  // again so that the frame, title bar and all, is centred and fits on the usable screen.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0 ||
      top + left + bottom + right == 0)
    return;
  framePlaced_ = true;
  const Placement area = UsableArea();
  const Placement where =
      PlaceWindow(pictureWidth_, pictureHeight_,
                  {area.x + left, area.y + top, area.w - left - right, area.h - top - bottom});
  SDL_SetWindowSize(window_, where.w, where.h);
  SDL_SetWindowPosition(window_, where.x, where.y);
}

void TWindow::Hide() {
  SDL_HideWindow(window_);
}

bool TWindow::Visible() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0;
}

bool TWindow::HasFocus() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

std::string TWindow::Caption() const {
  return SDL_GetWindowTitle(window_);
}

int TWindow::ClientWidth() const {
  int w = 0;
  SDL_GetWindowSize(window_, &w, nullptr);
  return w;
}

int TWindow::ClientHeight() const {
  int h = 0;
  SDL_GetWindowSize(window_, nullptr, &h);
  return h;
}

bool TWindow::Bordered() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_BORDERLESS) == 0;
}

bool TWindow::Resizable() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_RESIZABLE) != 0;
}

void TWindow::SetFullScreen(bool on) {
  if (on == fullScreen_ || !(on ? EnterFullScreen() : LeaveFullScreen())) return;
  fullScreen_ = on;
  if (OnFullScreenChange) OnFullScreenChange(on);
}

bool TWindow::EnterFullScreen() {
  SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
  SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  // The desktop's own full screen where it has one: the window manager knows the window covers
  // the screen (no panel on top, its place kept), and no display mode changes.
  coveredByHand_ = !DesktopDoesFullScreen(window_);
  if (!coveredByHand_) return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  // Nobody to ask: a frameless window as large as the screen.
  SDL_Rect screen{};
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0)
    return false;
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, screen.x, screen.y);
  SDL_SetWindowSize(window_, screen.w, screen.h);
  return true;
}

bool TWindow::LeaveFullScreen() {
  if (!coveredByHand_) return SDL_SetWindowFullscreen(window_, 0) == 0;
  SDL_SetWindowBordered(window_, bordered_ ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
  SDL_SetWindowPosition(window_, windowedX_, windowedY_);
  return true;
}

bool TWindow::FullScreenKey(const SDL_Event& event) const {
  const SDL_Keysym& key = event.key.keysym;
  const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
  return fullScreenKeys_ &&
         (key.scancode == SDL_SCANCODE_F11 || (enter && (key.mod & KMOD_ALT) != 0));
}

std::pair<int, int> TWindow::PicturePointOf(int x, int y) const {
  int width = 0;
  int height = 0;
  int drawableWidth = 0;
  int drawableHeight = 0;
  SDL_GetWindowSize(window_, &width, &height);
  SDL_GetWindowSizeInPixels(window_, &drawableWidth, &drawableHeight);
  const PicturePoint p = PictureFromWindow(x, y, width, height, drawableWidth, drawableHeight,
                                           pictureWidth_, pictureHeight_);
  return {p.x, p.y};
}

void TWindow::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  if (cursor == TCursor::crHandPoint) {
    if (!hand_) hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (hand_) SDL_SetCursor(hand_);
  } else if (SDL_Cursor* normal = SDL_GetDefaultCursor()) {
    SDL_SetCursor(normal);
  }
}

void TWindow::SetIcon(const Pixmap& picture, std::optional<Pixel> transparent) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
  if (!icon) throw PlatformError(std::string("Cannot make the window icon: ") + SDL_GetError());
  for (int y = 0; y < picture.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(icon->pixels) +
                                                 y * icon->pitch);
    for (int x = 0; x < picture.width; ++x) {
      const Pixel p = picture.At(x, y) & 0xFFFFFFu;
      row[x] = transparent && p == (*transparent & 0xFFFFFFu) ? 0u : p | 0xFF000000u;
    }
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void TWindow::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      // The switch to the whole screen is the window's own; the game never sees those keys.
      if (FullScreenKey(event)) {
        if (!event.key.repeat) SetFullScreen(!fullScreen_);
      } else if (const int key = VirtualKeyFromScancode(event.key.keysym.scancode); key) {
        if (OnKeyDown) OnKeyDown(key);
        if (OnKeyPressed && !event.key.repeat) OnKeyPressed(key);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (const auto button = ButtonOf(event.button.button); button && OnMouseDown) {
        const auto [x, y] = PicturePointOf(event.button.x, event.button.y);
        OnMouseDown(*button, x, y);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (const auto button = ButtonOf(event.button.button); button && OnMouseUp) {
        const auto [x, y] = PicturePointOf(event.button.x, event.button.y);
        OnMouseUp(*button, x, y);
      }
      break;
    case SDL_MOUSEMOTION:
      if (OnMouseMove) {
        const auto [x, y] = PicturePointOf(event.motion.x, event.motion.y);
        OnMouseMove(x, y);
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        if (OnClose)
          OnClose();
        else
          Hide();
      } else if (event.window.event == SDL_WINDOWEVENT_MOVED && !framePlaced_ && !fullScreen_) {
        // A window first shown on the whole screen meets its frame only when it leaves it.
        PlaceFrame();
      } else if ((event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                  event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) &&
                 OnExpose) {
        OnExpose();
      }
      break;
    default:
      break;
  }
}

}  // namespace vortan::platform
