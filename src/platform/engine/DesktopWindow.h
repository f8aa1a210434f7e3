#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Control.h"
#include "platform/engine/Pixmap.h"

namespace vortan::platform {

enum class TMouseButton { mbLeft, mbRight, mbMiddle, mbExtra1, mbExtra2 };

// How a top-level window is made.
struct WindowSettings {
  std::string caption;
  // The size of the window's picture, and of the window where the screen has room.
  int clientWidth = 0;
  int clientHeight = 0;
  bool bordered = true;     // false: no frame and no title bar
  bool visible = false;     // shown as soon as it is made
  bool resizable = false;   // the window manager may resize and maximise it
  bool fullScreen = false;  // made covering the whole screen
  // Alt+Enter and F11 switch between the window and the whole screen.
  bool fullScreenKeys = false;
  // Made at the picture's size even where the screen is smaller (a web page's canvas, which the
  // page scales), rather than made smaller to fit.
  bool keepPictureSize = false;
};

// A top-level window on the desktop as the window classes see it: shown or hidden, its pointer and
// icon, and what the player does to it. The desktop's own window (TWindow) is one; a test's fake,
// which calls the handlers itself, is another.
class DesktopWindow {
 public:
  virtual ~DesktopWindow() = default;

  // Shows the window in front with the keyboard focus.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool Visible() const = 0;

  // Whether the window covers the whole screen; switching calls OnFullScreenChange.
  virtual bool FullScreen() const = 0;
  virtual void SetFullScreen(bool on) = 0;

  // The pointer's look while over the window; where the system has no such pointer, the
  // ordinary one stays.
  virtual void SetCursor(TCursor cursor) = 0;
  virtual TCursor Cursor() const = 0;

  // The window's icon; pixels of the transparent colour, if one is given, are left out.
  virtual void SetIcon(const Pixmap& picture, std::optional<Pixel> transparent) = 0;
  void SetIcon(const Pixmap& picture) { SetIcon(picture, std::nullopt); }

  // Positions are in the window's picture's own pixels, whatever size the window has.
  // A key went down (and each time it repeats): its virtual-key code; modifiers are not given.
  std::function<void(int key)> OnKeyDown;
  // After OnKeyDown, for a key's first press only, not the repeats of a key held.
  std::function<void(int key)> OnKeyPressed;
  std::function<void(TMouseButton button, int x, int y)> OnMouseDown;
  std::function<void(TMouseButton button, int x, int y)> OnMouseUp;
  std::function<void(int x, int y)> OnMouseMove;
  // The user asks to close the window; without a handler the window hides.
  std::function<void()> OnClose;
  // Part of the window must be painted again, or all of it at a new size.
  std::function<void()> OnExpose;
  // The window went to the whole screen or back, by a key or by a call.
  std::function<void(bool fullScreen)> OnFullScreenChange;
};

// Puts a still picture into a window, fitted to the window's size: all that a window needs whose
// picture only has to be put back when the desktop asks.
class PicturePainter {
 public:
  virtual ~PicturePainter() = default;
  virtual void Paint(const Pixmap& picture) = 0;
};

}  // namespace vortan::platform
