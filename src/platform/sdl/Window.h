#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Control.h"
#include "platform/engine/Pixmap.h"

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace vortan::platform {

enum class TMouseButton { mbLeft, mbRight, mbMiddle, mbExtra1, mbExtra2 };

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
};

// A top-level window, centred on the usable part of the screen and shrunk to fit it with its
// proportions kept where the screen is smaller. Its picture is drawn fitted to whatever size it has
// (see FitPicture); pointer positions are handed on in the picture's own pixels. The application
// hands it the events meant for it; it turns them into the calls below.
class TWindow {
 public:
  // Raises a PlatformError when the window cannot be made.
  explicit TWindow(const WindowSettings& settings);
  ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // Shows the window in front with the keyboard focus.
  void Show();
  void Hide();
  bool Visible() const;
  bool HasFocus() const;

  std::string Caption() const;
  int ClientWidth() const;
  int ClientHeight() const;
  bool Bordered() const;
  bool Resizable() const;

  // Covering the whole screen at the desktop's resolution, without a frame, or back to the size and
  // place it had before.
  void SetFullScreen(bool on);
  bool FullScreen() const { return fullScreen_; }

  // The pointer's look while over the window; where the system has no such pointer, the
  // ordinary one stays.
  void SetCursor(TCursor cursor);
  TCursor Cursor() const { return cursor_; }

  // The window's icon; pixels of the transparent colour, if one is given, are left out.
  void SetIcon(const Pixmap& picture, std::optional<Pixel> transparent = std::nullopt);

  // For the parts of the platform that talk to SDL about this window.
  SDL_Window* Handle() const { return window_; }
  std::uint32_t Id() const { return id_; }
  // The window an SDL window id belongs to, or null.
  static TWindow* FromId(std::uint32_t id);

  // A key went down (and each time it repeats): its virtual-key code; modifiers are not given.
  std::function<void(int key)> OnKeyDown;
  std::function<void(TMouseButton button, int x, int y)> OnMouseDown;
  std::function<void(TMouseButton button, int x, int y)> OnMouseUp;
  std::function<void(int x, int y)> OnMouseMove;
  // The user asks to close the window; without a handler the window hides.
  std::function<void()> OnClose;
  // Part of the window must be painted again, or all of it at a new size.
  std::function<void()> OnExpose;
  // The window went to the whole screen or back, by a key or by SetFullScreen.
  std::function<void(bool fullScreen)> OnFullScreenChange;

  void HandleEvent(const SDL_Event& event);

 private:
  bool FullScreenKey(const SDL_Event& event) const;
  // A point of the window as a point of its picture.
  std::pair<int, int> PicturePointOf(int x, int y) const;

  SDL_Window* window_ = nullptr;
  std::uint32_t id_ = 0;
  int pictureWidth_;
  int pictureHeight_;
  bool bordered_;
  bool fullScreenKeys_;
  bool fullScreen_ = false;
  // Where the window was before it covered the screen.
  int windowedX_ = 0;
  int windowedY_ = 0;
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
  TCursor cursor_ = TCursor::crDefault;
  SDL_Cursor* hand_ = nullptr;
};

}  // namespace vortan::platform
