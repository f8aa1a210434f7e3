/*
 * Drives the options screen by keyboard, mouse and game pad and checks the settings, the callbacks
 * and the picture that result. Input reaches a shown screen, which moves the chosen row or changes
 * a value, reports each change through OnApply and leaves through OnBack; the fixture records
 * these calls. Key rows work in two steps: Enter starts a wait, and the next key is taken, refused
 * with a reason, or cancels the wait. The last tests compare pixels to see how the panel lies over
 * the menu picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/KeyCodes.h"
#include "screens/OptionsScreen.h"
#include "support/Fakes.h"

namespace vortan::screens {
namespace {

using platform::PadButton;
using Row = OptionsScreen::Row;

constexpr platform::Pixel kBackground = platform::Rgb(9, 8, 7);

// Names only what the tests press; anything else has no name, as a code no key gives.
std::string TestKeyName(int vk) {
  switch (vk) {
    case 'B':
      return "B";
    case 'H':
      return "H";
    case 'J':
      return "J";
    case platform::VK_RETURN:
      return "Return";
    case platform::VK_DOWN:
      return "Down";
    case platform::VK_LEFT:
      return "Left";
    case 0x62:
      return "Keypad 2";
    case 0x64:
      return "Keypad 4";
    default:
      return {};
  }
}

// Members are built in the order they are declared, so font and menu must stay above options,
// which is built from them. The screen reads menu again at a later Show, so a test may paint on it
// between two showings.
struct OptionsFixture : ::testing::Test {
  BoxFontRenderer font;
  platform::Pixmap menu{798, 602, kBackground};
  OptionsScreen options{menu, font, TestKeyName};
  std::vector<platform::Settings> applied;
  int backs = 0;
  int changes = 0;

  OptionsFixture() {
    options.OnApply = [this](const platform::Settings& v) { applied.push_back(v); };
    options.OnBack = [this] { ++backs; };
    options.OnChange = [this] { ++changes; };
  }

  static platform::TRect Box(Row row) { return OptionsScreen::RowBox(row); }
  void Click(Row row, int x) { options.MouseDown(x, (Box(row).Top + Box(row).Bottom) / 2); }
  // Four pixels in from the left is on the label. On a volume row such a click only chooses the
  // row; changing the value needs a click further right.
  void Click(Row row) { Click(row, Box(row).Left + 4); }
};

// The keyboard, step by step: u d l r are the arrows, e is Enter, x is Esc; any other
// character is that key pressed (for a key row waiting for one).
struct KeyCase {
  const char* name;
  // Letter keys are written as capitals, because a letter's virtual key code is the ASCII code of
  // its capital, and the small letters u d l r e x are commands.
  const char* steps;
  platform::Settings expected;
  int applies;
  bool back;
  const char* refusal;  // a part of the reason shown, or "" for none
};

// Gives the default settings with one change made, so a row names only what differs. A lambda
// passed here must capture nothing, or it would not convert to the function pointer.
platform::Settings With(void (*change)(platform::Settings&)) {
  platform::Settings v;
  change(v);
  return v;
}

class OptionsKeys : public OptionsFixture, public ::testing::WithParamInterface<KeyCase> {};

// Starts from the default settings on the top row. The number of applies is checked besides the
// final values, so a report without a change fails too.
TEST_P(OptionsKeys, ChangeTheChosenRowAndTellEachChangeAtOnce) {
  const KeyCase& c = GetParam();
  options.Show({});
  for (const char* step = c.steps; *step; ++step) {
    switch (*step) {
      case 'u':
        options.KeyDown(platform::VK_UP);
        break;
      case 'd':
        options.KeyDown(platform::VK_DOWN);
        break;
      case 'l':
        options.KeyDown(platform::VK_LEFT);
        break;
      case 'r':
        options.KeyDown(platform::VK_RIGHT);
        break;
      case 'e':
        options.KeyDown(platform::VK_RETURN);
        break;
      case 'x':
        options.KeyDown(platform::VK_ESCAPE);
        break;
      default:
        options.KeyDown(*step);
    }
  }
  EXPECT_EQ(options.Values(), c.expected);
  EXPECT_EQ(static_cast<int>(applied.size()), c.applies);
  if (!applied.empty()) {
    EXPECT_EQ(applied.back(), c.expected);
  }
  EXPECT_EQ(backs, c.back ? 1 : 0);
  EXPECT_EQ(options.Visible(), !c.back);
  if (*c.refusal) {
    EXPECT_NE(options.Refusal().find(c.refusal), std::string::npos) << options.Refusal();
  } else {
    EXPECT_EQ(options.Refusal(), "");
  }
  EXPECT_FALSE(options.WaitingForKey());
}

// Four downs from Music reach the bomb row and six reach Back. Traced for ddddeBdeJ: Enter waits,
// B replaces the bomb keys and frees J, down and Enter wait on the faster row, and J is now
// accepted, making two applies. Without the B step, J is refused as taken. At the ends a volume
// stays put: ten lefts bring the music from 100 to 0, and further ones report nothing. The names
// become test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, OptionsKeys,
    ::testing::Values(
        KeyCase{"MusicDown", "l", With([](platform::Settings& v) { v.musicVolume = 90; }), 1, false,
                ""},
        KeyCase{"MusicStopsAtNothing", "lllllllllllll",
                With([](platform::Settings& v) { v.musicVolume = 0; }), 10, false, ""},
        KeyCase{"EffectsStopAtTheTop", "dr", platform::Settings{}, 0, false, ""},
        KeyCase{"EffectsDownAndUp", "dllr",
                With([](platform::Settings& v) { v.effectsVolume = 90; }), 3, false, ""},
        KeyCase{"MuteByArrow", "ddr", With([](platform::Settings& v) { v.muted = true; }), 1, false,
                ""},
        KeyCase{"MuteByEnterTwice", "ddee", platform::Settings{}, 2, false, ""},
        KeyCase{"FullScreen", "ddde", With([](platform::Settings& v) { v.fullScreen = true; }), 1,
                false, ""},
        KeyCase{"BombKeyB", "ddddeB", With([](platform::Settings& v) {
                  // A new key replaces the action's whole set of keys instead of joining it, so
                  // the other two places are 0.
                  v.keys.bomb = {'B', 0, 0};
                }),
                1, false, ""},
        KeyCase{"FasterKeyJIsTheBombs", "dddddeJ", platform::Settings{}, 0, false,
                "taken by the other action"},
        KeyCase{"FasterKeyBOnceJIsFree", "ddddeBdeJ", With([](platform::Settings& v) {
                  v.keys.bomb = {'B', 0, 0};
                  v.keys.faster = {'J', 0, 0};
                }),
                2, false, ""},
        KeyCase{"EnterIsFixed", "ddddee", platform::Settings{}, 0, false, "taken by Enter"},
        KeyCase{"AKeyWithoutANameIsRefused", "ddddeQ", platform::Settings{}, 0, false,
                "cannot keep"},
        KeyCase{"EscCancelsTheWait", "ddddex", platform::Settings{}, 0, false, ""},
        KeyCase{"ArrowsDoNothingOnAKeyRow", "ddddlr", platform::Settings{}, 0, false, ""},
        KeyCase{"EscGoesBack", "x", platform::Settings{}, 0, true, ""},
        KeyCase{"UpFromTheTopIsBack", "ue", platform::Settings{}, 0, true, ""},
        KeyCase{"DownToBack", "dddddde", platform::Settings{}, 0, true, ""},
        KeyCase{"ARefusalGoesWithTheNextChoice", "ddddeed", platform::Settings{}, 0, false, ""}),
    [](const auto& row) { return std::string(row.param.name); });

// From 35 a step goes to the nearest multiple of ten in its direction, 30 or 40, and not by ten to
// 25 or 45.
TEST_F(OptionsFixture, AVolumeOffTheStepsGoesToTheNextStep) {
  platform::Settings kept;
  kept.musicVolume = 35;
  kept.effectsVolume = 35;
  options.Show(kept);
  options.KeyDown(platform::VK_LEFT);
  EXPECT_EQ(options.Values().musicVolume, 30);
  options.KeyDown(platform::VK_DOWN);
  options.KeyDown(platform::VK_RIGHT);
  EXPECT_EQ(options.Values().effectsVolume, 40);
}

// Enter, an arrow and a click are each tried on the row, and none may change the value, report
// anything or alter a pixel. The picture is copied first so that it can be compared afterwards.
TEST_F(OptionsFixture, WhereTheWindowDoesNotSwitchTheFullScreenLineStaysAsItIs) {
  options.SetFullScreenElsewhere("The page's own button");
  options.Show({});
  for (int i = 0; i < 3; ++i) options.KeyDown(platform::VK_DOWN);
  const platform::Pixmap shown = options.Picture();
  options.KeyDown(platform::VK_RETURN);
  options.KeyDown(platform::VK_RIGHT);
  Click(Row::FullScreen);
  EXPECT_FALSE(options.Values().fullScreen);
  EXPECT_TRUE(applied.empty());
  EXPECT_EQ(options.Picture().pixels, shown.pixels);
}

TEST_F(OptionsFixture, AClickChoosesARowAndActsOnIt) {
  options.Show({});
  Click(Row::Effects);  // on the label: chosen, not changed
  EXPECT_EQ(options.Chosen(), Row::Effects);
  EXPECT_TRUE(applied.empty());
  Click(Row::Music, Box(Row::Music).Right - 4);  // the value's right half: up, already at the top
  EXPECT_TRUE(applied.empty());
  Click(Row::Music, Box(Row::Music).Right - 120);  // its left half: down
  EXPECT_EQ(options.Values().musicVolume, 90);
  Click(Row::Mute);
  EXPECT_TRUE(options.Values().muted);
  Click(Row::FullScreen);
  EXPECT_TRUE(options.Values().fullScreen);
  Click(Row::FasterKeys);
  EXPECT_TRUE(options.WaitingForKey());
  Click(Row::BombKeys);  // another click lets the first wait go and waits for its own row
  EXPECT_EQ(options.Chosen(), Row::BombKeys);
  options.KeyDown('B');
  EXPECT_EQ(options.Values().keys.bomb, (platform::ActionKeys{'B', 0, 0}));
  EXPECT_EQ(options.Values().keys.faster, platform::PlayerKeys{}.faster);
  // The four are the music at 90, mute, full screen and the bomb key. The click on the full volume
  // and the abandoned wait for a faster key reported nothing.
  EXPECT_EQ(applied.size(), 4u);

  options.MouseDown(10, 10);  // off every row: nothing, but the screen takes it
  EXPECT_TRUE(options.Visible());
  Click(Row::Back);
  EXPECT_FALSE(options.Visible());
  EXPECT_EQ(backs, 1);
}

// The same button first cancels the wait for a key and only on a later press leaves the screen.
// The two applies are the music volume and mute; moving, waiting and cancelling add none.
TEST_F(OptionsFixture, TheGamePadMovesChangesActsAndGoesBack) {
  options.Show({});
  EXPECT_TRUE(options.PadButtonDown(PadButton::DpadLeft));
  EXPECT_EQ(options.Values().musicVolume, 90);
  options.PadButtonDown(PadButton::DpadDown);
  options.PadButtonDown(PadButton::DpadDown);
  options.PadButtonDown(PadButton::A);
  EXPECT_TRUE(options.Values().muted);
  EXPECT_TRUE(options.PadButtonDown(PadButton::Start)) << "taken: no pause from here";
  options.PadButtonDown(PadButton::DpadDown);
  options.PadButtonDown(PadButton::DpadDown);
  options.PadButtonDown(PadButton::A);
  ASSERT_TRUE(options.WaitingForKey());
  options.PadButtonDown(PadButton::A);  // a button is no key for the keyboard's action
  EXPECT_TRUE(options.WaitingForKey());
  options.PadButtonDown(PadButton::B);
  EXPECT_FALSE(options.WaitingForKey());
  EXPECT_TRUE(options.Visible());
  options.PadButtonDown(PadButton::DpadUp);
  EXPECT_EQ(options.Chosen(), Row::FullScreen);
  options.PadButtonDown(PadButton::B);
  EXPECT_FALSE(options.Visible());
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(applied.size(), 2u);
}

// A screen that was never shown is hidden. Each handler then returns false, which tells the caller
// that the input was not taken.
TEST_F(OptionsFixture, WhileHiddenItTakesNothing) {
  EXPECT_FALSE(options.KeyDown(platform::VK_LEFT));
  EXPECT_FALSE(options.MouseDown((Box(Row::Mute).Left + 4), Box(Row::Mute).Top + 4));
  EXPECT_FALSE(options.MouseMove(300, 300));
  EXPECT_FALSE(options.PadButtonDown(PadButton::A));
  EXPECT_TRUE(applied.empty());
  EXPECT_EQ(options.Values(), platform::Settings{});
}

// The new values come from outside, so the screen redraws and calls OnChange but not OnApply,
// which is kept for changes made on the screen itself.
TEST_F(OptionsFixture, ARefreshShowsValuesChangedElsewhereWithoutTellingThem) {
  options.Show({});
  const int before = changes;
  const platform::Pixmap shown = options.Picture();
  platform::Settings muted;
  muted.muted = true;
  options.Refresh(muted);
  EXPECT_EQ(options.Values(), muted);
  EXPECT_GT(changes, before);
  EXPECT_NE(options.Picture().pixels, shown.pixels);
  EXPECT_TRUE(applied.empty());
}

TEST_F(OptionsFixture, ThePictureKeepsTheMenuAroundItsPanelAndMarksTheChosenRow) {
  options.Show({});
  // Held as a reference, not a copy: margin reads through it again after the key press below and
  // must see the redrawn picture.
  const platform::Pixmap& p = options.Picture();
  ASSERT_EQ(p.width, 798);
  ASSERT_EQ(p.height, 602);
  EXPECT_EQ(p.At(5, 5), kBackground);
  EXPECT_EQ(p.At(700, 300), kBackground);
  EXPECT_NE(p.At(400, 300), kBackground);
  // The rows fit the panel, one below the other.
  for (int i = 0; i + 1 < OptionsScreen::kRowCount; ++i)
    EXPECT_LE(Box(static_cast<Row>(i)).Bottom, Box(static_cast<Row>(i + 1)).Top);
  EXPECT_LE(Box(Row::Back).Bottom, 541);

  auto margin = [&](Row row) { return p.At(Box(row).Left + 1, Box(row).Top + 1); };
  const platform::Pixel chosen = margin(Row::Music);
  EXPECT_NE(chosen, margin(Row::Effects));
  options.KeyDown(platform::VK_DOWN);
  EXPECT_EQ(margin(Row::Effects), chosen);
  EXPECT_NE(margin(Row::Music), chosen);
}

// A frame's pixels are held only while the screen shows; the menu beneath may change inside its
// panel meanwhile (a tint, the legend) without showing through.
TEST_F(OptionsFixture, ThePictureIsHeldOnlyWhileShownAndTheMenuShowsOnlyAroundThePanel) {
  EXPECT_TRUE(options.Picture().pixels.empty());
  options.Show({});
  // A copy is needed here, because Hide empties the screen's own picture.
  const platform::Pixmap first = options.Picture();
  EXPECT_EQ(first.pixels.size(), 798u * 602u);
  options.Hide();
  EXPECT_TRUE(options.Picture().pixels.empty());

  // Paints a red line down the menu where the panel will lie. The next picture must equal the
  // first one exactly, so the panel has to cover the menu completely.
  for (int y = 136; y < 417; ++y) menu.Row(y)[400] = platform::Rgb(255, 0, 0);  // inside the panel
  options.Show({});
  EXPECT_EQ(options.Picture().pixels, first.pixels);
  options.Hide();
  menu.Row(20)[20] = platform::Rgb(255, 0, 0);  // outside it
  options.Show({});
  EXPECT_EQ(options.Picture().At(20, 20), platform::Rgb(255, 0, 0));
  options.KeyDown(platform::VK_ESCAPE);
  EXPECT_TRUE(options.Picture().pixels.empty());
}

// Four downs and Enter make the bomb row wait. The refusal must contain the name that TestKeyName
// gives for the key, and the picture must differ from the one shown while waiting.
TEST_F(OptionsFixture, ARefusedKeyShowsItsWordOnThePicture) {
  options.Show({});
  for (int i = 0; i < 4; ++i) options.KeyDown(platform::VK_DOWN);
  options.KeyDown(platform::VK_RETURN);
  const platform::Pixmap waiting = options.Picture();
  options.KeyDown(platform::VK_LEFT);  // the faster action's
  EXPECT_NE(options.Refusal().find("Left"), std::string::npos) << options.Refusal();
  EXPECT_NE(options.Picture().pixels, waiting.pixels);
  EXPECT_EQ(options.Values(), platform::Settings{});
}

}  // namespace
}  // namespace vortan::screens
