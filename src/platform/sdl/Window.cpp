#include "platform/sdl/Window.h"

#include <SDL.h>

#include "platform/engine/Error.h"
#include "platform/sdl/VirtualKeys.h"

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

}  // namespace

TWindow::TWindow(const WindowSettings& settings) {
  Uint32 flags = settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (!settings.bordered) flags |= SDL_WINDOW_BORDERLESS;
  window_ =
      SDL_CreateWindow(settings.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       settings.clientWidth, settings.clientHeight, flags);
  if (!window_) throw PlatformError(std::string("Cannot create a window: ") + SDL_GetError());
  id_ = SDL_GetWindowID(window_);
  SDL_SetWindowData(window_, kWindowKey, this);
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
  SDL_RaiseWindow(window_);
  // Without a window manager nobody else gives the keyboard to the window that was just shown.
  SDL_SetWindowInputFocus(window_);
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
      if (const int key = VirtualKeyFromScancode(event.key.keysym.scancode); key && OnKeyDown)
        OnKeyDown(key);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (const auto button = ButtonOf(event.button.button); button && OnMouseDown)
        OnMouseDown(*button, event.button.x, event.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (const auto button = ButtonOf(event.button.button); button && OnMouseUp)
        OnMouseUp(*button, event.button.x, event.button.y);
      break;
    case SDL_MOUSEMOTION:
      if (OnMouseMove) OnMouseMove(event.motion.x, event.motion.y);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        if (OnClose)
          OnClose();
        else
          Hide();
      } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED && OnExpose) {
        OnExpose();
      }
      break;
    default:
      break;
  }
}

}  // namespace vortan::platform
