/*
 * Drives the main menu as a player would, by mouse and by game controller, and checks the composed
 * picture, the tint, the callbacks and the state of the form behind it. The form's Image321
 * decides whether the menu is shown, and tests hide it to find out what the menu ignores
 * meanwhile. Mouse presses act by position, while the controller's A depends on what the D-pad
 * chose. Each test gets a fresh harness and menu from one fixture, whereas GameState is an object
 * of the game itself that the tests set and read directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/OverlayScreen.h"
#include "platform/engine/Color.h"
#include "platform/engine/KeyCodes.h"
#include "screens/MenuOverlay.h"
#include "screens/PadCommands.h"
#include "support/CaseNames.h"
#include "support/GameHarness.h"

namespace vortan::screens {
namespace {

using game::GameState;
using platform::Pixel;
using platform::Rgb;
using platform::TPenMode;

// Points inside the Start and Exit areas.
constexpr int kStartX = 400, kStartY = 150;
constexpr int kExitX = 390, kExitY = 275;
constexpr int kOptionsX = 405, kOptionsY = 395;

constexpr auto kLeft = platform::TMouseButton::mbLeft;

// The yellow of the menu's lettering.
constexpr Pixel kLettering = Rgb(246, 216, 42);

// A menu picture whose every pixel tells where it is: its right column and bottom row are
// marked, and the rest is lettering yellow.
platform::Pixmap MenuPicture() {
  // The menu shows 798 by 602 of this 800 by 600 picture, so column 797 is the last one visible
  // and 798 and 799 are cut off. The bottom row is painted second and so owns the pixel (797,
  // 599).
  platform::Pixmap p(800, 600, kLettering);
  for (int y = 0; y < 600; ++y) p.At(797, y) = Rgb(1, 2, 3);
  for (int x = 0; x < 800; ++x) p.At(x, 599) = Rgb(4, 5, 6);
  return p;
}

// A screen that keeps the last picture it was given.
struct RecordingScreen : HeadlessScreen {
  // Holds the address, not a copy: a test compares it with the address of the picture it expects.
  const platform::Pixmap* last = nullptr;
  void Present(const platform::Pixmap& frame, std::span<const platform::TRect> rects,
               bool waitVBlank) override {
    last = &frame;
    // The base class keeps the count of presented frames, so the call has to be passed on.
    HeadlessScreen::Present(frame, rects, waitVBlank);
  }
};

// Members are built in this order and destroyed in reverse. The menu is made from the form and the
// font, and its link callback writes to `opened`, so all three have to stand before it.
struct MenuFixture : ::testing::Test {
  GameHarness h{/*shown=*/false};
  BoxFontRenderer font;
  std::vector<std::string> opened;
  MenuOverlay menu{h.Form(), MenuPicture(), font,
                   [this](std::string_view address) { opened.emplace_back(address); }};
  int changes = 0;
  int optionsAsked = 0;

  // The callbacks are attached once the menu is built, so both counts start at zero whatever its
  // construction did.
  MenuFixture() {
    menu.OnChange = [this] { ++changes; };
    menu.OnOptions = [this] { ++optionsAsked; };
  }

  Pixel At(int x, int y) const { return menu.Picture().At(x, y); }
  // The tint is a mask pen: over the lettering yellow (246, 216, 42) it leaves (246, 0, 0), which
  // is the colour the pixel checks look for.
  bool Tinted(const platform::TShape& s) const { return s.PenMode() == TPenMode::pmMask; }
};

// Exit carries the tint before any input. Later cases count on this: a pointer move onto Exit
// changes nothing, and a move to Start takes the tint away from it.
TEST_F(MenuFixture, FirstShowsTheExitAreaTintedOverThePictureAndTheButtonFace) {
  EXPECT_EQ(menu.Picture().width, 798);
  EXPECT_EQ(menu.Picture().height, 602);
  EXPECT_TRUE(Tinted(menu.Shape2));
  EXPECT_FALSE(Tinted(menu.Shape1));
  EXPECT_EQ(At(kExitX, kExitY), Rgb(246, 0, 0));  // only the red survives
  EXPECT_EQ(At(328, 256), kLettering);            // the rounded corner is left out
  EXPECT_EQ(At(329, 257), Rgb(246, 0, 0));
  EXPECT_EQ(At(kStartX, kStartY), kLettering);
  // Unscaled from the top-left: the picture's column 797 is the last one shown, and its row 599
  // the last row; the rows below show the button face.
  EXPECT_EQ(At(797, 10), Rgb(1, 2, 3));
  EXPECT_EQ(At(10, 599), Rgb(4, 5, 6));
  EXPECT_EQ(At(10, 600), platform::kButtonFaceColour);
  EXPECT_EQ(At(797, 601), platform::kButtonFaceColour);
}

// `changes` is the total of OnChange calls over all the moves. Passing the tint from one area to
// another makes two calls, so Start and then Exit gives 4, while a move that leaves the tint where
// it is gives none.
struct MoveCase {
  const char* what;
  std::vector<std::pair<int, int>> moves;
  bool startTinted;
  int changes;
};

class MenuTint : public MenuFixture, public ::testing::WithParamInterface<MoveCase> {};

// Pen modes and pixels are both checked, since a tint that was set but not redrawn would pass on
// the pen modes alone.
TEST_P(MenuTint, GoesWhereThePointerLastMovedOverAnAreaAndStays) {
  const auto& c = GetParam();
  for (auto [x, y] : c.moves) menu.MouseMove(x, y);
  EXPECT_EQ(Tinted(menu.Shape1), c.startTinted) << c.what;
  EXPECT_EQ(Tinted(menu.Shape2), !c.startTinted) << c.what;
  EXPECT_EQ(At(kStartX, kStartY), c.startTinted ? Rgb(246, 0, 0) : kLettering) << c.what;
  EXPECT_EQ(At(kExitX, kExitY), c.startTinted ? kLettering : Rgb(246, 0, 0)) << c.what;
  EXPECT_EQ(changes, c.changes) << c.what;
}

// The corner (328, 256) belongs to Exit's control though no tint is drawn there, and moving onto
// it still hands the tint to Exit. Start's last pixel is (464, 176), so (465, 176) leaves
// everything as it was.
INSTANTIATE_TEST_SUITE_P(
    Moves, MenuTint,
    ::testing::Values(
        MoveCase{"over Exit, already tinted", {{kExitX, kExitY}}, false, 0},
        MoveCase{"over Start", {{kStartX, kStartY}}, true, 2},
        MoveCase{"over Start again", {{kStartX, kStartY}, {kStartX + 5, kStartY}}, true, 2},
        MoveCase{"Start then off both areas", {{kStartX, kStartY}, {20, 20}, {700, 500}}, true, 2},
        MoveCase{"Start then Exit", {{kStartX, kStartY}, {kExitX, kExitY}}, false, 4},
        MoveCase{"Start then the cut corner of Exit's control",
                 {{kStartX, kStartY}, {328, 256}},
                 false,
                 4},
        MoveCase{"Start's last pixel", {{464, 176}}, true, 2},
        MoveCase{"just past Start", {{465, 176}}, false, 0}),
    NamedByWhat);

// The move and the press on Exit come while the menu is hidden; if either got through, the tint
// would move or the program would end. Showing the menu again brings back the tint on Start
// without a new move.
TEST_F(MenuFixture, TheMenuTakesTheMouseOnlyWhileItIsShownAndKeepsItsTintMeanwhile) {
  menu.MouseMove(kStartX, kStartY);
  h.Form().Image321.Hide();
  menu.MouseMove(kExitX, kExitY);
  menu.MouseDown(kExitX, kExitY, kLeft);
  EXPECT_TRUE(Tinted(menu.Shape1));
  EXPECT_FALSE(h.terminated);
  h.Form().Image321.Show();
  EXPECT_TRUE(Tinted(menu.Shape1));
  EXPECT_EQ(At(kStartX, kStartY), Rgb(246, 0, 0));
}

TEST_F(MenuFixture, StartBeginsTheFirstMissionWithTheMenuMusicStopped) {
  h.form->DXDraw1.Initialize(h.screen);
  h.Key(platform::VK_ESCAPE);  // the timer is off, as after Esc
  // Any number but 1 will do: the check below then shows that Start sets the mission back to the
  // first.
  GameState.MissionNumber = 4;
  // Without music playing here, the silence checked after the click would prove nothing.
  ASSERT_TRUE(h.Sounding("MenuMusic"));
  menu.MouseDown(kStartX, kStartY, kLeft);
  EXPECT_FALSE(h.Form().Image321.Visible());
  EXPECT_TRUE(h.Form().DXTimer1.Enabled());
  EXPECT_TRUE(GameState.InGame);
  EXPECT_EQ(GameState.MissionNumber, 1);
  EXPECT_NE(h.Plane(), nullptr);
  EXPECT_FALSE(h.Sounding("MenuMusic"));
  EXPECT_FALSE(h.terminated);
}

// The tint is put on Start first to show that a click goes by where it lands. The harness records
// the end of the program in `terminated`, so the form can still be examined afterwards.
TEST_F(MenuFixture, ExitEndsTheProgramWhateverTheTint) {
  menu.MouseMove(kStartX, kStartY);
  menu.MouseDown(kExitX, kExitY, kLeft);
  EXPECT_TRUE(h.terminated);
  EXPECT_TRUE(h.Form().Image321.Visible());
}

// Several points lie just outside a target: (327, 256) is one column left of Exit, (367, 550) and
// (499, 550) are on either side of the link's box, and (430, 557) is the row below it. (320, 550)
// is on the text of Label1, which is no link.
TEST_F(MenuFixture, AClickOutsideTheAreasAndTheLinkDoesNothing) {
  for (auto [x, y] : std::vector<std::pair<int, int>>{
           {10, 10}, {327, 256}, {343, 150}, {320, 550}, {367, 550}, {499, 550}, {430, 557}}) {
    menu.MouseDown(x, y, kLeft);
    menu.MouseUp(x, y, kLeft);
  }
  EXPECT_TRUE(h.Form().Image321.Visible());
  EXPECT_FALSE(GameState.InGame);
  EXPECT_FALSE(h.terminated);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(changes, 0);
}

TEST_F(MenuFixture, OptionsAsksForTheOptionsScreenOnlyWhileShownAndTintsLikeTheOthers) {
  menu.MouseMove(kOptionsX, kOptionsY);
  EXPECT_TRUE(Tinted(menu.OptionsShape));
  EXPECT_FALSE(Tinted(menu.Shape1));
  EXPECT_FALSE(Tinted(menu.Shape2));
  EXPECT_EQ(At(kOptionsX, kOptionsY), Rgb(246, 0, 0));
  menu.MouseDown(kOptionsX, kOptionsY, kLeft);
  EXPECT_EQ(optionsAsked, 1);
  EXPECT_TRUE(menu.OverOptions(kOptionsX, kOptionsY));
  EXPECT_FALSE(menu.OverOptions(kExitX, kExitY));
  EXPECT_FALSE(GameState.InGame);
  EXPECT_FALSE(h.terminated);
  // A hidden menu neither asks for the options nor follows the pointer, so the move to Start is
  // repeated after Show before the tint is expected to leave Options.
  h.Form().Image321.Hide();
  menu.MouseDown(kOptionsX, kOptionsY, kLeft);
  EXPECT_EQ(optionsAsked, 1);
  menu.MouseMove(kStartX, kStartY);
  h.Form().Image321.Show();
  menu.MouseMove(kStartX, kStartY);
  EXPECT_FALSE(Tinted(menu.OptionsShape));
  EXPECT_EQ(At(kOptionsX, kOptionsY), kLettering) << "the picture beneath comes back";
}

// The legend between Start and Exit, which names the keys.
constexpr platform::TRect kLegend{296, 198, 532, 240};

// Gives names in lower case, so the capitals in the legend must come from the menu's side. The
// default keys would be "other" here, which shows up if a default line were built from a key name
// instead of the picture's own word.
std::string LegendName(int vk) {
  return vk == 'B' ? "b" : vk == 'Q' ? "keypad 9" : "other";
}

TEST_F(MenuFixture, TheLegendNamesThePlayersFirstKeysAndStaysThePicturesOwnForTheDefaults) {
  // A copy, because ShowKeys redraws the menu's own picture.
  const platform::Pixmap before = menu.Picture();
  menu.ShowKeys(platform::PlayerKeys{}, LegendName);
  EXPECT_EQ(menu.Picture().pixels, before.pixels) << "byte for byte the same";

  platform::PlayerKeys own;
  own.bomb = {'B', 0, 0};
  menu.ShowKeys(own, LegendName);
  // Every changed pixel must lie in the legend, whose right and bottom edges are exclusive. The
  // count then makes sure that something was drawn, since an untouched picture would also get
  // through the loop.
  int inside = 0;
  for (int y = 0; y < before.height; ++y)
    for (int x = 0; x < before.width; ++x) {
      if (menu.Picture().At(x, y) == before.At(x, y)) continue;
      const bool legend =
          x >= kLegend.Left && x < kLegend.Right && y >= kLegend.Top && y < kLegend.Bottom;
      ASSERT_TRUE(legend) << x << "," << y;
      ++inside;
    }
  EXPECT_GT(inside, 0);

  // Another key draws other lines; the defaults give the picture back.
  const platform::Pixmap withB = menu.Picture();
  own.bomb = {'Q', 0, 0};
  menu.ShowKeys(own, LegendName);
  EXPECT_NE(menu.Picture().pixels, withB.pixels);
  menu.ShowKeys(platform::PlayerKeys{}, LegendName);
  EXPECT_EQ(menu.Picture().pixels, before.pixels);
}

// Each line names its action's first key; an action that keeps its default keys keeps the
// picture's word, as the picture itself shows it.
TEST(MenuLegend, NamesEachActionsFirstKeyOrThePicturesWordForTheDefaults) {
  const platform::PlayerKeys defaults;
  struct Case {
    platform::ActionKeys bomb, faster;
    std::string bombLine, fasterLine;
  };
  // The two actions are judged separately, so one can keep the picture's word while the other
  // names a key. In the third row the faster action has both 'Q' and 'B', and only 'Q' is named.
  const Case cases[] = {
      {defaults.bomb, defaults.faster, "Bomb Key - \"DOWN\"", "Acceleration key - \"LEFT\""},
      {{'B', 0, 0}, defaults.faster, "Bomb Key - \"B\"", "Acceleration key - \"LEFT\""},
      {defaults.bomb, {'Q', 'B', 0}, "Bomb Key - \"DOWN\"", "Acceleration key - \"KEYPAD 9\""},
      {{'Q', 0, 0}, {'B', 0, 0}, "Bomb Key - \"KEYPAD 9\"", "Acceleration key - \"B\""},
  };
  for (const Case& c : cases) {
    const auto lines = LegendLines({.bomb = c.bomb, .faster = c.faster}, LegendName);
    EXPECT_EQ(lines[0], c.bombLine);
    EXPECT_EQ(lines[1], c.fasterLine);
  }
}

// The tint leaves this corner out, but a press counts anywhere in the control's box.
TEST_F(MenuFixture, ACutCornerOfExitStillEndsTheProgramAsTheControlTakesIt) {
  menu.MouseDown(328, 256, kLeft);
  EXPECT_TRUE(h.terminated);
}

TEST_F(MenuFixture, TheLinkShowsTheAddressInCapitals) {
  EXPECT_EQ(menu.CHLabel1.Caption(), "OWL.EXAMPLE");
  EXPECT_EQ(menu.Label1.Caption(), "Visit our site:");
  // The label begins at column 304, so 305 is inside its first letter and 303 still shows the
  // picture.
  EXPECT_EQ(At(305, 548), Rgb(255, 255, 255));  // "Visit our site:" starts at the label's left
  EXPECT_EQ(At(303, 548), kLettering);
}

// The box font draws "Visit our site:" over columns 304 to 391, into the link's box (from 368),
// and the link's text, centred in its box, over columns 401 to 464.
constexpr int kLinkX = 430, kLinkY = 550;

// The box font gives each character 6 columns and the last one 4: 15 characters take 14 * 6 + 4 =
// 88, from 304 to 392, and 11 take 64, from 401 to 465. TextRight is thus the first column past
// the text. The points below rest on these numbers, so they are asserted first.
TEST_F(MenuFixture, TheLinkIsItsOwnTextNotTheBoxAroundIt) {
  ASSERT_EQ(menu.Label1.TextRight(), 392);
  ASSERT_EQ(menu.CHLabel1.TextLeft(), 401);
  ASSERT_EQ(menu.CHLabel1.TextRight(), 465);
  const struct {
    int x, y;
    bool link;
  } points[] = {
      {kLinkX, kLinkY, true}, {401, 544, true},  {464, 556, true},
      {400, 550, false},      {465, 550, false}, {380, 550, false},  // the end of Label1's text
      {430, 543, false},      {430, 557, false}, {498, 550, false},  // in the box, past the text
  };
  for (const auto& p : points) {
    EXPECT_EQ(menu.OverLink(p.x, p.y), p.link) << p.x << "," << p.y;
    // The cursor answers for the place the pointer last moved to, so each point needs its move
    // before the check.
    menu.MouseMove(p.x, p.y);
    EXPECT_EQ(menu.Cursor(), p.link ? platform::TCursor::crHandPoint : platform::TCursor::crDefault)
        << p.x << "," << p.y;
  }
}

TEST_F(MenuFixture, TheLinkOpensOnALeftClickPressedAndReleasedOnIt) {
  using B = platform::TMouseButton;
  // All clicks are on row kLinkY; only the column and the button vary. Column 480 is inside the
  // link's box but past its text, which ends before 465.
  const struct {
    const char* what;
    int downX;
    B down;
    int upX;
    B up;
    bool opens;
  } clicks[] = {
      {"left click on the link", kLinkX, B::mbLeft, kLinkX + 10, B::mbLeft, true},
      {"right click", kLinkX, B::mbRight, kLinkX, B::mbRight, false},
      {"middle click", kLinkX, B::mbMiddle, kLinkX, B::mbMiddle, false},
      {"pressed on it, released off it", kLinkX, B::mbLeft, 480, B::mbLeft, false},
      {"pressed off it, released on it", 480, B::mbLeft, kLinkX, B::mbLeft, false},
      {"on the end of Label1", 380, B::mbLeft, 380, B::mbLeft, false},
      {"left pressed, right released", kLinkX, B::mbLeft, kLinkX, B::mbRight, false},
  };
  for (const auto& c : clicks) {
    // Drops whatever the row before opened, including through its closing release, which can
    // complete a left press that was still pending.
    opened.clear();
    menu.MouseDown(c.downX, kLinkY, c.down);
    menu.MouseUp(c.upX, kLinkY, c.up);
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.what;
    menu.MouseUp(kLinkX, kLinkY, B::mbLeft);  // ends a left press still down
  }
  opened.clear();
  menu.MouseDown(kLinkX, kLinkY, kLeft);
  menu.MouseUp(kLinkX, kLinkY, kLeft);
  menu.MouseUp(kLinkX, kLinkY, kLeft);  // a release without its press
  EXPECT_EQ(opened, std::vector<std::string>{std::string(kMakerAddress)});
  EXPECT_TRUE(h.Form().Image321.Visible()) << "the menu stays as it was";
  EXPECT_EQ(changes, 0);
}

// The press happens while the menu is shown and the release while it is hidden, so a click cut in
// half by Hide must not open the link. The cursor follows visibility when asked: the hand goes on
// Hide and returns on Show with no mouse move between.
TEST_F(MenuFixture, WhileHiddenTheMenuShowsNoHandAndOpensNothing) {
  menu.MouseMove(kLinkX, kLinkY);
  ASSERT_EQ(menu.Cursor(), platform::TCursor::crHandPoint);
  menu.MouseDown(kLinkX, kLinkY, kLeft);
  h.Form().Image321.Hide();
  EXPECT_EQ(menu.Cursor(), platform::TCursor::crDefault) << "no hand over the play field";
  menu.MouseUp(kLinkX, kLinkY, kLeft);
  EXPECT_TRUE(opened.empty());
  h.Form().Image321.Show();
  EXPECT_EQ(menu.Cursor(), platform::TCursor::crHandPoint);
}

// A game controller on the menu, step by step: u and d are the D-pad's up and down, a is A, and
// e, s and o move the mouse pointer over Exit, Start and Options. `tinted` is the area tinted at
// the end: s, e or o.
struct PadCase {
  const char* steps;
  enum { kNothing, kStarted, kQuit, kOptions } outcome;
  char tinted;
};

class MenuPad : public MenuFixture, public ::testing::WithParamInterface<PadCase> {};

// A starts the mission unless the D-pad made the latest choice; then it acts on the tinted area. A
// pointer move over an area cancels the D-pad's choice but leaves its own tint, so the tint alone
// doesn't tell what A will do.
TEST_P(MenuPad, TheDpadMovesTheTintAndAPressesStartUnlessTheDpadChoseExit) {
  const auto& c = GetParam();
  using platform::PadButton;
  for (const char* step = c.steps; *step; ++step) {
    switch (*step) {
      case 'u':
        PadButtonDown(h.Form(), menu, PadButton::DpadUp);
        break;
      case 'd':
        PadButtonDown(h.Form(), menu, PadButton::DpadDown);
        break;
      case 'a':
        PadButtonDown(h.Form(), menu, PadButton::A);
        break;
      case 'e':
        menu.MouseMove(kExitX, kExitY);
        break;
      case 's':
        menu.MouseMove(kStartX, kStartY);
        break;
      case 'o':
        menu.MouseMove(kOptionsX, kOptionsY);
        break;
    }
  }
  // Only starting hides the menu; quitting and asking for the options leave it up.
  EXPECT_EQ(GameState.InGame, c.outcome == PadCase::kStarted) << c.steps;
  EXPECT_EQ(h.Form().Image321.Visible(), c.outcome != PadCase::kStarted) << c.steps;
  EXPECT_EQ(h.terminated, c.outcome == PadCase::kQuit) << c.steps;
  EXPECT_EQ(optionsAsked, c.outcome == PadCase::kOptions ? 1 : 0) << c.steps;
  EXPECT_EQ(Tinted(menu.Shape1), c.tinted == 's') << c.steps;
  EXPECT_EQ(Tinted(menu.Shape2), c.tinted == 'e') << c.steps;
  EXPECT_EQ(Tinted(menu.OptionsShape), c.tinted == 'o') << c.steps;
}

// The first D-pad down goes to Exit wherever the pointer left the tint: "oda" passes from Options
// to Exit and quits. Later presses go one area at a time and stop at the end, so "ddda" stays on
// Options. In "dea" the D-pad chooses Exit, the pointer then cancels that choice, and A starts
// although Exit is tinted.
INSTANTIATE_TEST_SUITE_P(
    Steps, MenuPad,
    ::testing::Values(PadCase{"a", PadCase::kStarted, 'e'},  // Exit tinted from the start
                      PadCase{"d", PadCase::kNothing, 'e'}, PadCase{"u", PadCase::kNothing, 's'},
                      PadCase{"da", PadCase::kQuit, 'e'}, PadCase{"dda", PadCase::kOptions, 'o'},
                      PadCase{"ddda", PadCase::kOptions, 'o'}, PadCase{"ddua", PadCase::kQuit, 'e'},
                      PadCase{"dduua", PadCase::kStarted, 's'},
                      PadCase{"dua", PadCase::kStarted, 's'}, PadCase{"ua", PadCase::kStarted, 's'},
                      PadCase{"ea", PadCase::kStarted, 'e'},  // the pointer's tint, not the pad's
                      PadCase{"oa", PadCase::kStarted, 'o'}, PadCase{"dea", PadCase::kStarted, 'e'},
                      PadCase{"dsa", PadCase::kStarted, 's'}, PadCase{"usda", PadCase::kQuit, 'e'},
                      PadCase{"oda", PadCase::kQuit, 'e'}),
    [](const auto& row) { return std::string("Steps_") + row.param.steps; });

TEST_F(MenuFixture, StartAndBackArePauseAndEscInEveryStateAndTheMenuIgnoresThePadWhileHidden) {
  using platform::PadButton;
  h.form->DXDraw1.Initialize(h.screen);
  // The D-pad has chosen nothing yet, so A starts the mission although Exit is tinted.
  PadButtonDown(h.Form(), menu, PadButton::A);
  ASSERT_TRUE(GameState.InGame);
  ASSERT_TRUE(h.Sounding("biplansound"));

  PadButtonDown(h.Form(), menu, PadButton::Start);
  EXPECT_FALSE(h.Form().DXTimer1.Enabled()) << "paused";
  EXPECT_FALSE(h.Sounding("biplansound"));
  PadButtonDown(h.Form(), menu, PadButton::Start);
  EXPECT_TRUE(h.Form().DXTimer1.Enabled()) << "resumed";

  // In flight the D-pad and A belong to the plane, not to the hidden menu.
  PadButtonDown(h.Form(), menu, PadButton::DpadDown);
  PadButtonDown(h.Form(), menu, PadButton::A);
  EXPECT_TRUE(Tinted(menu.Shape2));
  // Had the menu been listening, down would have chosen Exit and A would have quit, so this shows
  // that both were ignored.
  EXPECT_FALSE(h.terminated);
  EXPECT_FALSE(h.Form().Image321.Visible());

  PadButtonDown(h.Form(), menu, PadButton::Back);
  EXPECT_TRUE(h.Form().Image321.Visible());
  EXPECT_FALSE(GameState.InGame);
  EXPECT_FALSE(h.Form().DXTimer1.Enabled());
  EXPECT_TRUE(h.Sounding("MenuMusic"));

  // None of these buttons has a command on the menu, so the state that Back left must hold.
  for (PadButton other : {PadButton::B, PadButton::X, PadButton::Y, PadButton::Guide,
                          PadButton::LeftShoulder, PadButton::DpadLeft, PadButton::Other})
    PadButtonDown(h.Form(), menu, other);
  EXPECT_TRUE(h.Form().Image321.Visible());
  EXPECT_FALSE(h.Form().DXTimer1.Enabled());
  EXPECT_FALSE(h.terminated);
}

// The overlay screen stands between the form and the real screen and puts the menu's picture in
// place of the frame as long as Image321 is visible. Addresses are compared, so the pictures
// themselves have to arrive, not copies. Pressing Start hides Image321, and the next tick lets the
// play field through.
TEST_F(MenuFixture, TheWindowShowsTheOverlayWhileItIsShownAndThePlayFieldOtherwise) {
  RecordingScreen real;
  platform::OverlayScreen screen(real, h.Form().Image321, menu.Picture());
  h.form->DXDraw1.Initialize(screen);
  h.Tick();
  EXPECT_EQ(real.last, &menu.Picture());
  EXPECT_EQ(real.presented, 1);
  menu.MouseDown(kStartX, kStartY, kLeft);
  h.Tick();
  EXPECT_EQ(real.last, &h.Form().DXDraw1.Surface());
  EXPECT_EQ(real.presented, 2);
}

}  // namespace
}  // namespace vortan::screens
