#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "platform/engine/DXDraw.h"
#include "platform/engine/DXInput.h"
#include "platform/engine/Pixmap.h"
#include "platform/engine/PlayerKeys.h"
#include "platform/engine/Settings.h"
#include "screens/MenuOverlay.h"

namespace vortan::screens {

// The options screen, shown over the menu in its place, changes the player's settings: the two
// volumes, mute, full screen, the keys of the two actions that can be changed, and Back. Up and
// Down (or the D-pad) choose a row, Left and Right change its value, Enter (or A) acts on it and
// Esc (or B) goes back. A click chooses a row and acts on it: on a volume, the left half of the
// value lowers it and the right half raises it. On a key row, Enter waits for a key, which becomes
// the action's one key; Esc cancels, and a key the action may not have is refused with the reason
// shown. Every change is told at once through OnApply. It knows no device: its owner applies what
// it is told.
class OptionsScreen {
 public:
  enum class Row { Music, Effects, Mute, FullScreen, BombKeys, FasterKeys, Back };
  static constexpr int kRowCount = 7;
  static constexpr int kVolumeStep = 10;

  // background: the menu's picture, 798 x 602, whose panel the screen covers with its own; it
  // must outlive the screen, and only its panel may change (the tints, the legend).
  OptionsScreen(const platform::Pixmap& background, platform::FontRenderer& font, KeyName keyName);
  OptionsScreen(const OptionsScreen&) = delete;
  OptionsScreen& operator=(const OptionsScreen&) = delete;

  // Shows the values with the first row chosen.
  void Show(const platform::Settings& values);
  void Hide();
  bool Visible() const { return visible_; }

  const platform::Settings& Values() const { return values_; }
  // The values were changed elsewhere (M, F11): shown, and told to nobody.
  void Refresh(const platform::Settings& values);
  // Where the full-screen line does not switch (the page, whose own button switches), what it
  // says instead; it then stays as it is. Empty: it switches.
  void SetFullScreenElsewhere(std::string text) { fullScreenElsewhere_ = std::move(text); }

  Row Chosen() const { return chosen_; }
  bool WaitingForKey() const { return waitingForKey_; }
  // Why the last key pressed for an action was refused; empty when none was.
  const std::string& Refusal() const { return refusal_; }

  // Each returns whether the screen took the input (it is shown).
  bool KeyDown(int virtualKey);
  bool MouseMove(int x, int y);
  bool MouseDown(int x, int y);
  bool PadButtonDown(platform::PadButton button);

  // The screen as the window shows it, 798 x 602; empty while hidden, as a player seldom opens it.
  const platform::Pixmap& Picture() const { return picture_; }
  // The row's box on the picture, where it takes the mouse.
  static platform::TRect RowBox(Row row);

  // A value changed; the values as they are now.
  std::function<void(const platform::Settings&)> OnApply;
  // Back to the menu: the screen has hidden itself.
  std::function<void()> OnBack;
  // The picture has changed and should be shown again.
  std::function<void()> OnChange;

 private:
  void Choose(Row row);
  void Step(int direction);  // Left (-1) or Right (+1) on the chosen row
  void Act();                // Enter on the chosen row
  void TakeKey(int virtualKey);
  void Back();
  void Apply();
  void Paint();
  std::string ValueText(Row row) const;

  platform::FontRenderer& font_;
  KeyName keyName_;
  const platform::Pixmap& background_;
  platform::Pixmap picture_;
  platform::Settings values_;
  Row chosen_ = Row::Music;
  bool visible_ = false;
  bool waitingForKey_ = false;
  std::string fullScreenElsewhere_;
  std::string refusal_;
};

}  // namespace vortan::screens
