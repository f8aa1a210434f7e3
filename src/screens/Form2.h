#pragma once

#include <functional>

#include "platform/engine/Pixmap.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/WindowPicture.h"

namespace vortan::screens {

// The splash window: the title picture in a borderless window, shown as soon as it is made,
// until any key or mouse button hides it for good.
class TForm2 {
 public:
  static constexpr const char* Caption = "Vortan";
  static constexpr int ClientWidth = 799;
  static constexpr int ClientHeight = 595;

  // picture: the 800 x 600 title artwork. dismissed runs once the window has hidden.
  TForm2(platform::Pixmap picture, const platform::Pixmap& icon, std::function<void()> dismissed);
  TForm2(const TForm2&) = delete;
  TForm2& operator=(const TForm2&) = delete;

  // Any key, system keys and modifiers alone included; any button on the window or its picture.
  void FormKeyDown();
  void FormMouseDown();
  void Image1MouseDown();
  // Any button of a game controller, as long as the splash is shown.
  void PadButtonDown();
  bool Dismissed() const { return hidden_; }

  platform::TWindow& Window() { return window_; }

 private:
  void Dismiss();

  platform::Pixmap clientArea_;
  platform::TWindow window_;
  platform::WindowPicture painter_;
  std::function<void()> dismissed_;
  bool hidden_ = false;
};

}  // namespace vortan::screens
