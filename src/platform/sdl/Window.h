#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Control.h"
#include "platform/engine/Pixmap.h"

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace vortan::platform {

enum class TMouseButton { mbLeft, mbRight, mbMiddle, mbExtra1, mbExtra2 };

struct WindowSettings {
  std::string caption;
  int clientWidth = 0;
  int clientHeight = 0;
  bool bordered = true;  // false: no frame and no title bar
  bool visible = false;  // shown as soon as it is made
};

// A top-level window of fixed size, centred on the screen. The application hands it the events
// meant for it; it turns them into the calls below.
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
  // Part of the window must be painted again.
  std::function<void()> OnExpose;

  void HandleEvent(const SDL_Event& event);

 private:
  SDL_Window* window_ = nullptr;
  std::uint32_t id_ = 0;
  TCursor cursor_ = TCursor::crDefault;
  SDL_Cursor* hand_ = nullptr;
};

}  // namespace vortan::platform
