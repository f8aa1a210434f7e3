/*
 * Draws the options panel over the menu picture and lets the player change settings by keyboard,
 * mouse or game controller. Controller buttons are turned into virtual keys, and keys and clicks
 * then work on the row in chosen_ through Choose, Step and Act. An accepted change is written into
 * values_, painted and handed out through OnApply. Choosing a new key takes two stages: Act starts
 * a wait, and the next key goes to TakeKey. Show must come first, since input is refused while
 * visible_ is false.
 */
#include "screens/OptionsScreen.h"

#include <algorithm>

#include "platform/controls/Label.h"
#include "platform/engine/Color.h"
#include "platform/engine/KeyCodes.h"

namespace vortan::screens {

namespace {

using platform::Pixel;
using platform::Rgb;
using platform::TRect;

// The menu's panel, which the screen covers, and its colours.
constexpr TRect kPanel{163, 63, 642, 542};
constexpr Pixel kPanelTop = Rgb(74, 74, 76);
constexpr Pixel kPanelBottom = Rgb(44, 44, 46);
constexpr Pixel kBevel = Rgb(96, 96, 98);
constexpr Pixel kRowFill = Rgb(34, 34, 36);
constexpr Pixel kChosenFill = Rgb(110, 18, 12);  // the menu's red tint over the panel
constexpr Pixel kLetterYellow = Rgb(246, 216, 42);
constexpr Pixel kLegendBeige = Rgb(226, 208, 170);
constexpr Pixel kEmptyCell = Rgb(70, 62, 40);

constexpr int kTitleTop = 78;
constexpr int kTitleHeight = 34;
constexpr int kRowsLeft = 186;
constexpr int kRowsRight = 619;
constexpr int kFirstRowTop = 134;
constexpr int kRowPitch = 44;
constexpr int kRowHeight = 36;
constexpr int kTextHeight = 17;
constexpr int kLabelLeft = 200;
// Where a row's value begins; a click on a volume left of its middle lowers it.
constexpr int kValueLeft = 410;
// Works out as (410 + 619) / 2 = 514 in whole pixels, so a click at 513 lowers a volume and one at
// 514 raises it.
constexpr int kValueMiddle = (kValueLeft + kRowsRight) / 2;
constexpr int kBarLeft = 466;
constexpr int kCellWidth = 12;
constexpr int kCellGap = 2;
constexpr int kCellHeight = 14;
constexpr int kNoteTop = 456;
constexpr int kHelpTop = 490;
constexpr int kNoteHeight = 14;

// Shades a colour channel by channel between two others, `part` of `whole` of the way.
Pixel Between(Pixel from, Pixel to, int part, int whole) {
  // Each channel is mixed separately, because mixing the packed number would carry from one
  // channel into the next. Division drops the fraction: from 74 to 44, part 239 of 479 gives 74 -
  // 14 = 60, and part 478 gives 45, so the panel's last row stops one shade short of the end
  // colour.
  Pixel out = 0;
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((from >> shift) & 0xFF);
    const int b = static_cast<int>((to >> shift) & 0xFF);
    out |= static_cast<Pixel>(a + (b - a) * part / whole) << shift;
  }
  return out;
}

void Fill(platform::Pixmap& p, const TRect& r, Pixel colour) {
  const TRect c = platform::Intersection(r, p.Bounds());
  for (int y = c.Top; y < c.Bottom; ++y) std::fill(p.Row(y) + c.Left, p.Row(y) + c.Right, colour);
}

void Centred(platform::Pixmap& p, platform::FontRenderer& font, const std::string& text, int centre,
             int top, Pixel colour, int height) {
  const platform::InkSpan ink = platform::MeasureInk(font, text, height);
  font.DrawText(p, centre - (ink.first + ink.last) / 2, top, text, colour, height);
}

std::string KeyList(const platform::ActionKeys& keys, const KeyName& keyName) {
  std::string names;
  for (const int key : keys) {
    // Zero marks an unused slot and may stand between used ones; the comma depends on what has
    // been written so far, not on the slot's position.
    if (key == 0) continue;
    if (!names.empty()) names += ", ";
    names += keyName(key);
  }
  return names;
}

// Indexed by a Row's number, so the order here must match the order of the Row values.
constexpr const char* kLabels[OptionsScreen::kRowCount] = {
    "Music volume", "Effects volume", "Mute", "Full screen", "Bomb key", "Faster key", "Back"};

}  // namespace

OptionsScreen::OptionsScreen(const platform::Pixmap& background, platform::FontRenderer& font,
                             KeyName keyName)
    : font_(font), keyName_(std::move(keyName)), background_(background) {}

TRect OptionsScreen::RowBox(Row row) {
  // Paint and MouseDown both take their rows from here, so what is drawn and what can be clicked
  // stay together. Row 2 runs from 134 + 2 * 44 = 222 up to 258, and the 8 pixels before the next
  // row belong to none.
  const int top = kFirstRowTop + static_cast<int>(row) * kRowPitch;
  return {kRowsLeft, top, kRowsRight, top + kRowHeight};
}

void OptionsScreen::Show(const platform::Settings& values) {
  values_ = values;
  chosen_ = Row::Music;
  waitingForKey_ = false;
  refusal_.clear();
  visible_ = true;
  Paint();
}

void OptionsScreen::Hide() {
  visible_ = false;
  waitingForKey_ = false;
  // The whole frame's pixels go back to the system until the screen shows again.
  picture_ = platform::Pixmap();
}

void OptionsScreen::Refresh(const platform::Settings& values) {
  // Equal values end here, so settings that come straight back after OnApply cause no second
  // paint. The chosen row, a wait for a key and a refusal note are left as they are.
  if (values == values_) return;
  values_ = values;
  if (visible_) Paint();
}

bool OptionsScreen::KeyDown(int virtualKey) {
  if (!visible_) return false;
  // This comes before the switch so that the arrows and Enter can themselves be picked as new keys
  // instead of moving the choice.
  if (waitingForKey_) {
    TakeKey(virtualKey);
    return true;
  }
  switch (virtualKey) {
    case platform::VK_UP:
      // Adding kRowCount - 1 steps back one row without a negative remainder: with seven rows, row
      // 0 goes to (0 + 6) % 7 = 6, the last.
      Choose(static_cast<Row>((static_cast<int>(chosen_) + kRowCount - 1) % kRowCount));
      break;
    case platform::VK_DOWN:
      Choose(static_cast<Row>((static_cast<int>(chosen_) + 1) % kRowCount));
      break;
    case platform::VK_LEFT:
      Step(-1);
      break;
    case platform::VK_RIGHT:
      Step(+1);
      break;
    case platform::VK_RETURN:
      Act();
      break;
    case platform::VK_ESCAPE:
      Back();
      break;
    default:
      break;
  }
  return true;
}

bool OptionsScreen::MouseMove(int, int) {
  return visible_;
}

bool OptionsScreen::MouseDown(int x, int y) {
  if (!visible_) return false;
  for (int i = 0; i < kRowCount; ++i) {
    const Row row = static_cast<Row>(i);
    if (!RowBox(row).Contains({x, y, x + 1, y + 1})) continue;
    // A click on a row ends any wait for a key before Choose repaints; if it is a key row, Act
    // below starts a new wait. Choose must run before Act or Step, since both work on chosen_.
    waitingForKey_ = false;
    Choose(row);
    const bool volume = row == Row::Music || row == Row::Effects;
    if (!volume)
      Act();
    else if (x >= kValueLeft)
      Step(x < kValueMiddle ? -1 : +1);
    return true;
  }
  // A click outside the rows is still claimed, so it does not reach the menu behind, but it
  // changes nothing and a wait for a key goes on.
  return true;
}

bool OptionsScreen::PadButtonDown(platform::PadButton button) {
  if (!visible_) return false;
  using platform::PadButton;
  // This must precede the translation below: during a wait KeyDown passes whatever it gets to
  // TakeKey, so A would be stored as the Enter key.
  if (waitingForKey_) {
    // A pad button is no key for the keyboard's actions: B lets the wait go, the rest wait on.
    if (button == PadButton::B || button == PadButton::Back) TakeKey(platform::VK_ESCAPE);
    return true;
  }
  switch (button) {
    case PadButton::DpadUp:
      return KeyDown(platform::VK_UP);
    case PadButton::DpadDown:
      return KeyDown(platform::VK_DOWN);
    case PadButton::DpadLeft:
      return KeyDown(platform::VK_LEFT);
    case PadButton::DpadRight:
      return KeyDown(platform::VK_RIGHT);
    case PadButton::A:
      return KeyDown(platform::VK_RETURN);
    case PadButton::B:
    case PadButton::Back:
      return KeyDown(platform::VK_ESCAPE);
    default:
      return true;  // Start pauses nothing from here
  }
}

void OptionsScreen::Choose(Row row) {
  chosen_ = row;
  refusal_.clear();
  Paint();
}

void OptionsScreen::Step(int direction) {
  switch (chosen_) {
    case Row::Music:
    case Row::Effects: {
      int& volume = chosen_ == Row::Music ? values_.musicVolume : values_.effectsVolume;
      // A volume kept between the steps (from the settings file) goes to the next step.
      const int stepped = direction < 0 ? (volume - 1) / kVolumeStep * kVolumeStep
                                        : (volume / kVolumeStep + 1) * kVolumeStep;
      // If kVolumeStep were 10, a volume of 35 would go down to 30 or up to 40, and 30 down to 29
      // / 10 * 10 = 20. At zero or below, a step down gives 0, and the clamp stops the way up at
      // 100.
      const int next = std::clamp(volume <= 0 && direction < 0 ? 0 : stepped, 0, 100);
      if (next == volume) return;
      volume = next;
      break;
    }
    case Row::Mute:
      values_.muted = !values_.muted;
      break;
    case Row::FullScreen:
      // While this text is set, the row shows it in place of On or Off and cannot be switched.
      if (!fullScreenElsewhere_.empty()) return;
      values_.fullScreen = !values_.fullScreen;
      break;
    default:
      return;
  }
  refusal_.clear();
  Apply();
}

void OptionsScreen::Act() {
  switch (chosen_) {
    case Row::Mute:
    case Row::FullScreen:
      Step(+1);
      break;
    case Row::BombKeys:
    case Row::FasterKeys:
      // Nothing is changed yet: the wait lasts until TakeKey, a click on a row, Show or Hide ends
      // it.
      waitingForKey_ = true;
      refusal_.clear();
      Paint();
      break;
    case Row::Back:
      Back();
      break;
    default:
      break;
  }
}

void OptionsScreen::TakeKey(int virtualKey) {
  waitingForKey_ = false;
  refusal_.clear();
  if (virtualKey != platform::VK_ESCAPE) {
    const bool bomb = chosen_ == Row::BombKeys;
    // The new key replaces the action's whole set: it takes the first slot and the other two
    // become empty, so former alternatives are dropped.
    const platform::ActionKeys keys{virtualKey, 0, 0};
    const platform::ActionKeys& other = bomb ? values_.keys.faster : values_.keys.bomb;
    const std::string name = keyName_(virtualKey);
    std::string why =
        name.empty() ? "the game cannot keep that key" : platform::RefusedKeys(keys, other);
    // An empty reason means the key is accepted. Apply already paints, hence the return; a refused
    // or cancelled key leaves values_ alone and falls through to the Paint at the end.
    if (why.empty()) {
      (bomb ? values_.keys.bomb : values_.keys.faster) = keys;
      Apply();
      return;
    }
    refusal_ = (name.empty() ? std::string("That key") : name) + " refused: " + why;
  }
  Paint();
}

void OptionsScreen::Back() {
  // Hiding first lets OnBack find the screen closed, and if it calls Show again nothing here
  // undoes that.
  Hide();
  if (OnBack) OnBack();
}

void OptionsScreen::Apply() {
  Paint();
  if (OnApply) OnApply(values_);
}

std::string OptionsScreen::ValueText(Row row) const {
  switch (row) {
    case Row::Music:
      return std::to_string(values_.musicVolume);
    case Row::Effects:
      return std::to_string(values_.effectsVolume);
    case Row::Mute:
      return values_.muted ? "On" : "Off";
    case Row::FullScreen:
      if (!fullScreenElsewhere_.empty()) return fullScreenElsewhere_;
      return values_.fullScreen ? "On" : "Off";
    case Row::BombKeys:
    case Row::FasterKeys:
      // Both key rows share the one waiting flag, so the chosen row decides which of them shows
      // the prompt.
      if (waitingForKey_ && row == chosen_) return "Press a key";
      return KeyList(row == Row::BombKeys ? values_.keys.bomb : values_.keys.faster, keyName_);
    case Row::Back:
      break;
  }
  return {};
}

void OptionsScreen::Paint() {
  // Drawn afresh from the menu each time, rather than kept as an empty panel beside the picture:
  // the menu changes only inside the panel, which is covered whole, and a paint comes only with
  // the player's own key or click.
  picture_ = background_;
  const int height = kPanel.Bottom - kPanel.Top;
  for (int y = kPanel.Top; y < kPanel.Bottom; ++y)
    Fill(picture_, {kPanel.Left, y, kPanel.Right, y + 1},
         Between(kPanelTop, kPanelBottom, y - kPanel.Top, height));
  Fill(picture_, {kPanel.Left, kPanel.Top, kPanel.Right, kPanel.Top + 2}, kBevel);
  Fill(picture_, {kPanel.Left, kPanel.Top, kPanel.Left + 2, kPanel.Bottom}, kBevel);
  const int centre = (kPanel.Left + kPanel.Right) / 2;
  Centred(picture_, font_, "OPTIONS", centre, kTitleTop, kLetterYellow, kTitleHeight);
  Centred(picture_, font_, "Up, Down: choose    Left, Right: change", centre, kHelpTop,
          kLegendBeige, kNoteHeight);
  Centred(picture_, font_, "Enter: change a key    Esc: back", centre, kHelpTop + 20, kLegendBeige,
          kNoteHeight);
  for (int i = 0; i < kRowCount; ++i) {
    const Row row = static_cast<Row>(i);
    const TRect box = RowBox(row);
    Fill(picture_, box, row == chosen_ ? kChosenFill : kRowFill);
    const int textTop = box.Top + (kRowHeight - kTextHeight) / 2;
    if (row == Row::Back) {
      Centred(picture_, font_, kLabels[i], (box.Left + box.Right) / 2, textTop, kLetterYellow,
              kTextHeight);
      continue;
    }
    font_.DrawText(picture_, kLabelLeft, textTop, kLabels[i], kLegendBeige, kTextHeight);
    font_.DrawText(picture_, kValueLeft, textTop, ValueText(row), kLetterYellow, kTextHeight);
    if (row == Row::Music || row == Row::Effects) {
      const int volume = row == Row::Music ? values_.musicVolume : values_.effectsVolume;
      const int cellTop = box.Top + (kRowHeight - kCellHeight) / 2;
      // A cell lights only when the volume reaches its upper end: with a step of 10, a volume of
      // 35 lights three cells and leaves the fourth dark.
      for (int cell = 0; cell < 100 / kVolumeStep; ++cell) {
        const int left = kBarLeft + cell * (kCellWidth + kCellGap);
        Fill(picture_, {left, cellTop, left + kCellWidth, cellTop + kCellHeight},
             (cell + 1) * kVolumeStep <= volume ? kLetterYellow : kEmptyCell);
      }
    }
  }
  // The prompt and the refusal share one line below the rows, and the prompt wins.
  if (waitingForKey_)
    Centred(picture_, font_, "Press the new key (Esc: cancel)", centre, kNoteTop, kLetterYellow,
            kNoteHeight);
  else if (!refusal_.empty())
    Centred(picture_, font_, refusal_, centre, kNoteTop, kLetterYellow, kNoteHeight);
  // Raised last, so a listener that reads the picture at once gets the finished one.
  if (OnChange) OnChange();
}

}  // namespace vortan::screens
