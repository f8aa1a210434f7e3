#pragma once

#include <functional>
#include <memory>

#include "platform/engine/DesktopWindow.h"
#include "platform/engine/Pixmap.h"

namespace vortan::screens {

// The splash window: the title picture in a borderless window, shown as soon as it is made,
// until any key or mouse button hides it for good.
class TForm2 {
 public:
  static constexpr const char* Caption = "Vortan";
  static constexpr int ClientWidth = 799;
  static constexpr int ClientHeight = 595;

  // How its window is made: borderless and hidden, shown once there is something to paint.
  static platform::WindowSettings Settings();

  // window: made with Settings(); painter: puts pictures into it. The splash keeps both, and
  // they go with it. picture: the 800 x 600 title artwork. dismissed runs once the window has
  // hidden.
  TForm2(std::unique_ptr<platform::DesktopWindow> window,
         std::unique_ptr<platform::PicturePainter> painter, platform::Pixmap picture,
         const platform::Pixmap& icon, std::function<void()> dismissed);
  TForm2(const TForm2&) = delete;
  TForm2& operator=(const TForm2&) = delete;

  // Any key, system keys and modifiers alone included; any button on the window or its picture.
  void FormKeyDown();
  void FormMouseDown();
  void Image1MouseDown();
  // Any button of a game controller, as long as the splash is shown.
  void PadButtonDown();
  bool Dismissed() const { return hidden_; }

  platform::DesktopWindow& Window() { return *window_; }

 private:
  void Dismiss();

  platform::Pixmap clientArea_;
  std::unique_ptr<platform::DesktopWindow> window_;
  std::unique_ptr<platform::PicturePainter> painter_;  // paints into window_
  std::function<void()> dismissed_;
  bool hidden_ = false;
};

}  // namespace vortan::screens
