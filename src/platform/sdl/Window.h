#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Control.h"
#include "platform/engine/DesktopWindow.h"
#include "platform/engine/Pixmap.h"

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace vortan::platform {

// A top-level window, centred on the usable part of the screen and shrunk to fit it with its
// proportions kept where the screen is smaller. Its picture is drawn fitted to whatever size it has
// (see FitPicture); pointer positions are handed on in the picture's own pixels. The application
// hands it the events meant for it; it turns them into the calls below.
class TWindow : public DesktopWindow {
 public:
  // Raises a PlatformError when the window cannot be made.
  explicit TWindow(const WindowSettings& settings);
  ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  void Show() override;
  void Hide() override;
  bool Visible() const override;
  bool HasFocus() const;

  std::string Caption() const;
  int ClientWidth() const;
  int ClientHeight() const;
  bool Bordered() const;
  bool Resizable() const;

  // Covering the whole screen at the desktop's resolution, without a frame, or back to the size and
  // place it had before. The desktop's own full screen where a window manager or the system gives
  // one; otherwise the window covers the screen by itself.
  void SetFullScreen(bool on) override;
  bool FullScreen() const override { return fullScreen_; }

  void SetCursor(TCursor cursor) override;
  TCursor Cursor() const override { return cursor_; }

  using DesktopWindow::SetIcon;
  void SetIcon(const Pixmap& picture, std::optional<Pixel> transparent) override;

  // For the parts of the platform that talk to SDL about this window.
  SDL_Window* Handle() const { return window_; }
  std::uint32_t Id() const { return id_; }
  // The window an SDL window id belongs to, or null.
  static TWindow* FromId(std::uint32_t id);

  // Calls the handlers of DesktopWindow.
  void HandleEvent(const SDL_Event& event);

 private:
  void PlaceFrame();
  bool EnterFullScreen();
  bool LeaveFullScreen();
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
  // Full screen made by hand, as no window manager would.
  bool coveredByHand_ = false;
  // Placed with its window manager's frame in the reckoning.
  bool framePlaced_ = false;
  // Where the window was before it covered the screen.
  int windowedX_ = 0;
  int windowedY_ = 0;
  int windowedWidth_ = 0;
  int windowedHeight_ = 0;
  TCursor cursor_ = TCursor::crDefault;
  SDL_Cursor* hand_ = nullptr;
};

}  // namespace vortan::platform
