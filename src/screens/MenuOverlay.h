#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "game/Form1.h"
#include "platform/controls/Label.h"
#include "platform/controls/Shape.h"
#include "platform/engine/DXDraw.h"
#include "platform/engine/DesktopWindow.h"
#include "platform/engine/Pixmap.h"
#include "platform/engine/PlayerKeys.h"

namespace vortan::screens {

// The maker's web address: the hyperlink label shows it in capitals and a click opens it. Short
// enough that its caption keeps clear of "Visit our site:" in our font.
inline constexpr std::string_view kMakerAddress = "owl.example";

// A key's name as the player reads it ("B", "Keypad 2"); empty for a key without one.
using KeyName = std::function<std::string(int virtualKey)>;

// The menu's two lines that name the bomb and acceleration keys, for the player's keys: each
// names the action's first key, or the picture's own word while the action keeps its default
// keys.
std::array<std::string, 2> LegendLines(const platform::PlayerKeys& keys, const KeyName& keyName);

// What the main window's overlay Image321 shows and does: the menu picture over the button face,
// the Start, Exit and Options areas with their red tint, and the two labels. The game switches the
// overlay's visibility; the window passes its mouse and its game controller's menu buttons here
// and shows Picture() while it is shown.
class MenuOverlay {
 public:
  using OpenAddress = std::function<void(std::string_view address)>;

  // menuPicture: the 800 x 600 menu artwork.
  MenuOverlay(game::TForm1& form, const platform::Pixmap& menuPicture, platform::FontRenderer& font,
              OpenAddress openAddress);
  MenuOverlay(const MenuOverlay&) = delete;
  MenuOverlay& operator=(const MenuOverlay&) = delete;

  platform::TShape Shape1;        // Start
  platform::TShape Shape2;        // Exit
  platform::TShape OptionsShape;  // below Exit: the player's keys and sound
  platform::TLabel Label1;
  platform::TLabel CHLabel1;  // the hyperlink

  // The pointer moved over Start, Exit or Options: the tint goes there and stays.
  void Shape1MouseMove();
  void Shape2MouseMove();
  void OptionsMouseMove();

  // Asked to show the options screen (a click on Options, or A with the D-pad's tint there).
  std::function<void()> OnOptions;
  // Whether the point lies on the Options area, where it takes the mouse.
  bool OverOptions(int x, int y) const;

  // The legend's two lines name the first bomb key and the first faster key where the player
  // has keys of their own; with the default keys the picture's own lines stay.
  void ShowKeys(const platform::PlayerKeys& keys, const KeyName& keyName);

  // The pointer and the buttons over the window's client area; the menu takes them only while
  // it is shown. Every button acts alike on Start and Exit; the link opens on a left click,
  // pressed and released on its text.
  void MouseMove(int x, int y);
  void MouseDown(int x, int y, platform::TMouseButton button = platform::TMouseButton::mbLeft);
  void MouseUp(int x, int y, platform::TMouseButton button);
  // The pointer's look where it last moved: the hand over the link while the menu is shown.
  platform::TCursor Cursor() const;
  // Whether the point lies on the link's own text, where it takes the mouse.
  bool OverLink(int x, int y) const;

  // A game controller on the menu, which takes it only while shown: the D-pad moves the tint
  // down from Start to Exit to Options and back up, and A presses Start unless the D-pad has
  // moved the tint to Exit or Options. The tint shown at first, or put on Exit or Options by the
  // pointer, does not choose for A. Each returns
  // whether the menu took the button (it was shown).
  bool PadUp();
  bool PadDown();
  bool PadPress();

  // The overlay as the window shows it, 798 x 602.
  const platform::Pixmap& Picture() const { return picture_; }
  // The picture has changed and should be shown again.
  std::function<void()> OnChange;

 private:
  // What lies beneath a shape's tint: the picture and the labels there.
  struct Beneath {
    platform::TRect rect;
    platform::Pixmap pixels;
  };
  Beneath Keep(const platform::TShape& shape) const;
  Beneath Keep(const platform::TRect& area) const;
  // Puts back what was kept.
  void Put(const Beneath& beneath);
  void RepaintArea(const platform::TShape& shape, const Beneath& beneath);

  game::TForm1& form_;
  OpenAddress openAddress_;
  int linkLeft_ = 0;  // the link's text, clear of the end of Label1's
  int linkRight_ = 0;
  bool linkPressed_ = false;
  int pointerX_ = -1;
  int pointerY_ = -1;
  enum class PadChoice { Start, Exit, Options };
  PadChoice padChoice_ = PadChoice::Start;
  platform::Pixmap picture_;
  Beneath beneath1_;
  Beneath beneath2_;
  Beneath beneathOptions_;
  platform::FontRenderer& font_;
  // The legend's lines as the picture has them, put back for the default keys.
  Beneath legend_;
};

}  // namespace vortan::screens
