#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/Form1.h"
#include "platform/controls/Label.h"
#include "platform/controls/Shape.h"
#include "platform/engine/DXDraw.h"
#include "platform/engine/Pixmap.h"

namespace vortan::screens {

// The maker's web address: the hyperlink label shows it in capitals and a click opens it. Short
// enough that its caption keeps clear of "Visit our site:" in our font.
inline constexpr std::string_view kMakerAddress = "owl.example";

// What the main window's overlay Image321 shows and does: the menu picture over the button face,
// the Start and Exit areas with their red tint, and the two labels. The game switches the
// overlay's visibility; the window passes its mouse here and shows Picture() while it is shown.
class MenuOverlay {
 public:
  using OpenAddress = std::function<void(std::string_view address)>;

  // menuPicture: the 800 x 600 menu artwork.
  MenuOverlay(game::TForm1& form, const platform::Pixmap& menuPicture, platform::FontRenderer& font,
              OpenAddress openAddress);
  MenuOverlay(const MenuOverlay&) = delete;
  MenuOverlay& operator=(const MenuOverlay&) = delete;

  platform::TShape Shape1;  // Start
  platform::TShape Shape2;  // Exit
  platform::TLabel Label1;
  platform::TLabel CHLabel1;  // the hyperlink

  // The pointer moved over Start, or over Exit: the tint goes there and stays.
  void Shape1MouseMove();
  void Shape2MouseMove();

  // The pointer and the buttons over the window's client area; the menu takes them only while
  // it is shown. Every button acts alike.
  void MouseMove(int x, int y);
  void MouseDown(int x, int y);

  // The overlay as the window shows it, 798 x 602.
  const platform::Pixmap& Picture() const { return picture_; }
  // The picture has changed and should be shown again.
  std::function<void()> OnChange;

 private:
  void RepaintArea(const platform::TShape& shape);

  game::TForm1& form_;
  OpenAddress openAddress_;
  platform::Pixmap background_;  // the picture and the labels, without the tint
  platform::Pixmap picture_;
};

}  // namespace vortan::screens
