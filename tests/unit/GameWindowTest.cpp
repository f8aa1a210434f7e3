/*
 * Tests the game window, the splash and the options screen by calling the handlers they set on a
 * fake window, as the system would. What comes out is read from the form, the global
 * game::GameState, the fake screen or painter, and the callbacks. A GameWindow answers its
 * handlers from its making on, but paints only after Show has given it a screen. In the options
 * tests a change travels from the window to onChange and on to the SettingsKeeper, and leaving the
 * options screen flushes the keeper. The click positions rest on the menu's layout, so moving a
 * menu entry means changing them here too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "data/KeyTable.h"
#include "game/GameState.h"
#include "game/ReplayFile.h"
#include "game/ReplayRecorder.h"
#include "platform/engine/KeyCodes.h"
#include "platform/engine/SettingsKeeper.h"
#include "screens/Form2.h"
#include "screens/GameWindow.h"
#include "support/FakeClock.h"
#include "support/Fakes.h"

namespace vortan::screens {
namespace {

using platform::TCursor;
using platform::TMouseButton;

// What a full repaint has to report as changed: one rectangle from the origin, 798 wide and 602
// high, not a list of smaller ones.
constexpr platform::TRect kWholeFrame{0, 0, 798, 602};

// The game window over fakes of its window, keys, screen and the rest: no video driver at all.
struct GameWindowParts {
  FakeClock clock;
  BoxFontRenderer font;
  FakeSoundDevice sound;
  FakeKeySource keys;
  FakeJoystick joystick;
  FakeWindow window;
  HeadlessScreen screen;
  int terminations = 0;
  // Declared last, so it is made after the fakes it refers to and destroyed before them. The
  // callback counts instead of ending anything, which lets a test go on after a close.
  GameWindow game{{clock, font, sound, keys, joystick}, window, platform::Pixmap(32, 32), [this] {
                    ++terminations;
                  }};

  game::TForm1& Form() { return game.Form(); }
  // START, in the middle of its area.
  void ClickStart() { window.OnMouseDown(TMouseButton::mbLeft, 404, 156); }
};

// The parts are kept apart from the gtest fixture so that a plain TEST can make a new set for
// every case of a loop, as the close box test does.
struct GameWindowFixture : ::testing::Test, GameWindowParts {};

TEST_F(GameWindowFixture, ShowsTheMenuInFrontAndPaintsItWholeOnlyOnceShown) {
  EXPECT_FALSE(window.visible);
  EXPECT_EQ(window.icon.width, 32);
  window.OnExpose();  // no screen yet: nothing to paint on
  // One sum covers both ways of painting: neither counter may have moved before Show.
  EXPECT_EQ(screen.repaints + screen.presented, 0);

  clock.now = 1234;
  game.Show(screen);
  EXPECT_TRUE(window.visible);
  EXPECT_EQ(game.ShownAt(), 1234u);
  EXPECT_TRUE(Form().Image321.Visible());
  EXPECT_FALSE(game::GameState.InGame);
  ASSERT_GE(screen.repaints, 1);
  EXPECT_EQ(screen.changed, std::vector<platform::TRect>{kWholeFrame});
}

// M mutes and unmutes, in the menu and in play, on its first press only; the choice is told to be
// kept, and the lost focus keeps the sound off whatever M says.
TEST(GameWindowChoices, MTogglesThePlayersMuteWhichCombinesWithTheFocus) {
  FakeClock clock;
  BoxFontRenderer font;
  FakeSoundDevice sound;
  FakeKeySource keys;
  FakeJoystick joystick;
  FakeWindow window;
  HeadlessScreen screen;
  std::vector<bool> kept;
  GameWindow::Choices choices;
  // The two volumes differ from each other and the mute starts on, so swapped volumes or a setting
  // that was not applied would show at once.
  choices.settings.musicVolume = 30;
  choices.settings.effectsVolume = 60;
  choices.settings.muted = true;
  choices.onChange = [&kept](const platform::Settings& chosen) { kept.push_back(chosen.muted); };
  GameWindow game(
      {clock, font, sound, keys, joystick}, window, platform::Pixmap(32, 32), [] {},
      std::move(choices));
  EXPECT_TRUE(sound.muted) << "kept from the last run";
  const auto& music = game.Form().DXWaveList1.ItemByName("MenuMusic");
  const auto& bomb = game.Form().DXWaveList1.ItemByName("bombsound");
  EXPECT_EQ(sound.instances.at(static_cast<std::size_t>(music.MainInstance())).volume, 30);
  EXPECT_EQ(sound.instances.at(static_cast<std::size_t>(bomb.MainInstance())).volume, 60);
  game.Show(screen);

  // A first press arrives as both calls, a held key's repeat as OnKeyDown alone. M acts on
  // OnKeyPressed, which is why the bare OnKeyDown further down changes nothing.
  const auto press = [&] {
    window.OnKeyDown('M');
    window.OnKeyPressed('M');
  };
  press();
  EXPECT_FALSE(sound.muted);
  window.OnKeyDown('M');  // a held key's repeat
  EXPECT_FALSE(sound.muted);
  // The player's mute is off at this point, so the silence comes from the lost focus alone, and
  // the sound returns with the focus.
  game.Mute().SetFocusLost(true);
  EXPECT_TRUE(sound.muted);
  game.Mute().SetFocusLost(false);
  window.OnMouseDown(TMouseButton::mbLeft, 404, 156);  // START
  ASSERT_TRUE(game::GameState.InGame);
  press();
  EXPECT_TRUE(sound.muted) << "in play too";
  EXPECT_TRUE(game::GameState.InGame) << "M is no command of the game's";
  // From muted, the first press gives false and the second true. Neither the key's repeat nor the
  // two focus changes are told, since they are no choice of the player's.
  EXPECT_EQ(kept, (std::vector<bool>{false, true}));
}

// Full screen as told is the window's where the game switches it, and the settings' own where the
// page's button does.
TEST(GameWindowChoices, FullScreenIsTheWindowsWhereItIsAChoiceAndStaysAsGivenElsewhere) {
  for (const bool option : {true, false}) {
    FakeClock clock;
    BoxFontRenderer font;
    FakeSoundDevice sound;
    FakeKeySource keys;
    FakeJoystick joystick;
    FakeWindow window;  // not on the whole screen
    std::vector<platform::Settings> kept;
    GameWindow::Choices choices;
    // The settings say full screen while the fake window is not, so the value told later shows
    // which of the two it was taken from.
    choices.settings.fullScreen = true;
    if (!option) choices.fullScreenElsewhere = "The page's own button";
    choices.onChange = [&kept](const platform::Settings& s) { kept.push_back(s); };
    GameWindow game(
        {clock, font, sound, keys, joystick}, window, platform::Pixmap(32, 32), [] {},
        std::move(choices));
    window.OnKeyDown('M');
    window.OnKeyPressed('M');
    ASSERT_EQ(kept.size(), 1u) << option;
    EXPECT_TRUE(kept[0].muted) << option;
    // With option true the window's own state is told, which is false; with option false the given
    // setting passes through unchanged, which is true.
    EXPECT_EQ(kept[0].fullScreen, !option) << option;
  }
}

TEST_F(GameWindowFixture, KeysReachFormKeyDownAndTheMouseReachesTheMenu) {
  game.Show(screen);
  ClickStart();
  ASSERT_TRUE(game::GameState.InGame);
  EXPECT_FALSE(Form().Image321.Visible());
  EXPECT_TRUE(Form().DXTimer1.Enabled());

  // Pause toggles the form's timer: the first press stops the game's ticks, the second lets them
  // go on.
  window.OnKeyDown(platform::VK_PAUSE);
  EXPECT_FALSE(Form().DXTimer1.Enabled());
  window.OnKeyDown(platform::VK_PAUSE);
  EXPECT_TRUE(Form().DXTimer1.Enabled());

  window.OnKeyDown(platform::VK_ESCAPE);
  EXPECT_FALSE(game::GameState.InGame);
  EXPECT_TRUE(Form().Image321.Visible());
  // After Esc the menu stands with the timer stopped, unlike the first menu after Show, which
  // ticks.
  EXPECT_FALSE(Form().DXTimer1.Enabled());
  EXPECT_EQ(terminations, 0);
}

TEST_F(GameWindowFixture, ResizeOrExposeAsksForTheWholeFrameAgain) {
  game.Show(screen);
  ClickStart();
  // Emptied so that the rectangle checked at the end comes from the expose and not from the
  // painting before it.
  screen.changed.clear();
  const int before = screen.repaints;
  window.OnExpose();
  EXPECT_EQ(screen.repaints, before + 1);
  EXPECT_EQ(screen.changed, std::vector<platform::TRect>{kWholeFrame});
}

TEST(GameWindowClose, TheCloseBoxEndsTheProgramInEveryState) {
  const struct {
    const char* state;
    std::vector<int> keys;  // typed after START, if `play`
    bool play;
  } cases[] = {
      {"menu", {}, false},
      {"play", {}, true},
      {"paused", {platform::VK_PAUSE}, true},
      {"menu after Esc", {platform::VK_ESCAPE}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    // New parts for every case, so that the count of terminations starts at zero and no paused or
    // running window is carried over.
    GameWindowParts parts;
    parts.game.Show(parts.screen);
    if (c.play) parts.ClickStart();
    for (int key : c.keys) parts.window.OnKeyDown(key);
    // Makes sure the keys that led to this state ended nothing, so the one termination below
    // belongs to the close box. Esc in play, for one, goes to the menu.
    ASSERT_EQ(parts.terminations, 0);
    parts.window.OnClose();
    EXPECT_EQ(parts.terminations, 1);
  }
}

TEST_F(GameWindowFixture, ThePointerIsAHandOverTheLinkOnlyAndNotOverThePlayField) {
  game.Show(screen);
  // The box font puts the link's text over columns 401 to 464 of row 544 and the 12 below.
  window.OnMouseMove(430, 550);
  EXPECT_EQ(window.cursor, TCursor::crHandPoint);
  window.OnMouseMove(380, 550);  // the end of "Visit our site:"
  EXPECT_EQ(window.cursor, TCursor::crDefault);
  window.OnMouseMove(430, 550);
  ASSERT_EQ(window.cursor, TCursor::crHandPoint);

  // Play begins with the pointer resting on the link: the menu goes, and the hand with it.
  game.PadButtonDown(platform::PadButton::A);
  ASSERT_FALSE(Form().Image321.Visible());
  // No mouse move was sent since the hand appeared, so the window has to set the cursor again by
  // itself when the menu goes.
  EXPECT_EQ(window.cursor, TCursor::crDefault);
  window.OnMouseMove(431, 550);
  EXPECT_EQ(window.cursor, TCursor::crDefault);

  game.PadButtonDown(platform::PadButton::Back);  // the menu again, under the pointer
  ASSERT_TRUE(Form().Image321.Visible());
  // The last move was to 431, 550, made during play. The window must remember it even while there
  // is no link to point at, or the hand would come back only with the next move.
  EXPECT_EQ(window.cursor, TCursor::crHandPoint);
  EXPECT_EQ(terminations, 0);
}

// The splash over a fake window and painter; the test keeps pointers to what the splash owns.
struct SplashParts {
  // Plain pointers to objects the splash owns, so they are good as long as splash is.
  FakeWindow* window;
  FakePainter* painter;
  int dismissed = 0;
  std::unique_ptr<TForm2> splash;

  explicit SplashParts(platform::Pixmap picture = platform::Pixmap(800, 600, 0x123456)) {
    auto w = std::make_unique<FakeWindow>();
    auto p = std::make_unique<FakePainter>(*w);
    // Both pointers are taken before the moves into the splash. Moving a unique_ptr leaves the
    // object where it is, so the painter's reference to the window holds as well.
    window = w.get();
    painter = p.get();
    splash = std::make_unique<TForm2>(std::move(w), std::move(p), std::move(picture),
                                      platform::Pixmap(32, 32), [this] { ++dismissed; });
  }
};

TEST(Splash, ShowsItselfAtOnceAndPaintsItsClientAreaOnlyWhileShown) {
  SplashParts parts;
  EXPECT_TRUE(parts.window->visible);
  EXPECT_EQ(parts.window->icon.width, 32);
  ASSERT_EQ(parts.painter->painted.size(), 1u);
  // The order matters: the window is shown first and painted after, so the single picture was not
  // drawn on a hidden window.
  EXPECT_EQ(parts.painter->paintedWhileHidden, 0);
  const platform::Pixmap& first = parts.painter->painted[0];
  EXPECT_EQ(first.width, TForm2::ClientWidth);
  EXPECT_EQ(first.height, TForm2::ClientHeight);
  EXPECT_EQ(first.At(798, 594), 0x123456u);  // the picture's top-left part, unscaled

  parts.window->OnExpose();
  EXPECT_EQ(parts.painter->painted.size(), 2u);
  // Closing it is no way out: it stays until a key or a button.
  parts.window->OnClose();
  EXPECT_TRUE(parts.window->visible);
  EXPECT_EQ(parts.dismissed, 0);

  // This dismisses the splash, so the expose after it must add no third picture to the one from
  // the start and the one from the first expose.
  parts.splash->PadButtonDown();
  parts.window->OnExpose();
  EXPECT_EQ(parts.painter->painted.size(), 2u);
}

TEST(Splash, AnyKeyOrButtonEndsItOnceAndForAll) {
  // Plain function pointers taking the parts, so that one table serves both for the way that ends
  // the splash and for the late events sent after it.
  const struct {
    const char* what;
    void (*act)(SplashParts&);
  } ways[] = {
      {"Shift alone", [](SplashParts& p) { p.window->OnKeyDown(16); }},
      {"the left button on the picture",
       [](SplashParts& p) { p.window->OnMouseDown(TMouseButton::mbLeft, 10, 10); }},
      {"the right button at the corner",
       [](SplashParts& p) { p.window->OnMouseDown(TMouseButton::mbRight, 798, 594); }},
      {"a side button",
       [](SplashParts& p) { p.window->OnMouseDown(TMouseButton::mbExtra2, 5, 5); }},
      {"a game controller's button", [](SplashParts& p) { p.splash->PadButtonDown(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    SplashParts parts;
    ASSERT_FALSE(parts.splash->Dismissed());
    way.act(parts);
    EXPECT_TRUE(parts.splash->Dismissed());
    EXPECT_FALSE(parts.window->visible);
    EXPECT_EQ(parts.dismissed, 1);
    // Events already queued for it come after it has gone and change nothing.
    for (const auto& again : ways) again.act(parts);
    EXPECT_EQ(parts.dismissed, 1);
    // The five late events neither tell the owner again nor bring the window back: the one show is
    // that of the constructor.
    EXPECT_EQ(parts.window->shows, 1);
  }
}

TEST(Splash, APictureOfAnotherSizeIsClippedOrBorderedNeverScaled) {
  SplashParts parts(platform::Pixmap(400, 300, 0xABCDEF));
  const platform::Pixmap& shown = parts.painter->painted.at(0);
  ASSERT_EQ(shown.width, TForm2::ClientWidth);
  ASSERT_EQ(shown.height, TForm2::ClientHeight);
  // The last pixel of the 400 by 300 picture is at 399, 299. One step to the right or down must be
  // border already; a scaled picture would still have its colour there.
  EXPECT_EQ(shown.At(399, 299), 0xABCDEFu);
  EXPECT_NE(shown.At(400, 299), 0xABCDEFu);
  EXPECT_NE(shown.At(399, 300), 0xABCDEFu);
}

// A screen that keeps the last picture it was given.
struct PictureScreen : HeadlessScreen {
  const platform::Pixmap* last = nullptr;
  void Present(const platform::Pixmap& frame, std::span<const platform::TRect> rects,
               bool waitVBlank) override {
    // Only the address is kept, enough to tell the options screen's picture from the game's. The
    // call goes on to the base so that its counters and changed rectangles still work.
    last = &frame;
    HeadlessScreen::Present(frame, rects, waitVBlank);
  }
};

// The game window with the options screen reached from its menu; the keys are recorded as a
// run, as the desktop game records every run.
struct OptionsWindow : ::testing::Test {
  FakeClock clock;
  BoxFontRenderer font;
  FakeSoundDevice sound;
  FakeKeySource keys;
  FakeJoystick joystick;
  FakeWindow window;
  PictureScreen screen;
  std::ostringstream file;
  // Stands between the game and the fake keys and joystick: the game reads both through it, which
  // is how the input gets into the run. Held by pointer so that Recorded can end it.
  std::unique_ptr<replay::ReplayRecorder> recorder =
      std::make_unique<replay::ReplayRecorder>(file, keys, joystick, data::KeyAssigns());
  std::vector<platform::Settings> kept;
  int closed = 0;  // times the player left the options screen
  // Keeps what the window tells, as the game keeps it in the settings file.
  std::vector<platform::Settings> written;
  // Made after written, which its callback fills. The keeper decides when to write, so kept lists
  // every change told and written just what would reach the file.
  platform::SettingsKeeper keeper{
      {}, clock, [this](const platform::Settings& s) { written.push_back(s); }};
  std::unique_ptr<GameWindow> game;

  OptionsWindow() {
    GameWindow::Choices choices;
    choices.onChange = [this](const platform::Settings& v) {
      kept.push_back(v);
      keeper.Change(v);
    };
    choices.onOptionsClosed = [this] {
      ++closed;
      keeper.Flush();
    };
    game = std::make_unique<GameWindow>(
        GameWindow::Devices{clock, font, sound, *recorder, *recorder}, window,
        platform::Pixmap(32, 32), [] {}, std::move(choices));
    // Before Show, so that the recording covers the run from its first menu tick.
    game->RecordTo(*recorder);
    game->Show(screen);
  }

  game::TForm1& Form() { return game->Form(); }
  OptionsScreen& Options() { return game->Options(); }
  void ClickOptions() { window.OnMouseDown(TMouseButton::mbLeft, 405, 395); }
  void Press(int vk) {
    window.OnKeyDown(vk);
    window.OnKeyPressed(vk);
  }
  // The input the run kept.
  std::vector<replay::Event> Recorded() {
    // Destroying the recorder ends the recording, after which the text can be parsed. Call this
    // last in a test, because the game still refers to the recorder for its input.
    recorder.reset();
    std::istringstream in(file.str());
    return replay::ParseReplay(in).events;
  }
  // Replaces the whole set of held keys and reads the input anew, so the answer depends on the
  // current key assignment and not on what an earlier call held.
  bool Down(std::initializer_list<int> held) {
    keys.held = held;
    Form().DXInput1.UpdateStates();
    return Form().DXInput1.InputStates.Contains(platform::InputState::Down);
  }
};

TEST_F(OptionsWindow, OptionsShowsInPlaceOfTheMenuWithTheGameStoppedAndBackGivesTheMenu) {
  ASSERT_TRUE(Form().DXTimer1.Enabled()) << "the first menu ticks";
  ClickOptions();
  ASSERT_TRUE(Options().Visible());
  EXPECT_FALSE(Form().DXTimer1.Enabled());
  // Compared by address: the screen was handed the options screen's own picture, not the game's
  // with something drawn over it.
  EXPECT_EQ(screen.last, &Options().Picture());
  EXPECT_EQ(screen.changed, std::vector<platform::TRect>{kWholeFrame});
  Press(platform::VK_RETURN);                          // on the music volume: starts nothing
  window.OnMouseDown(TMouseButton::mbLeft, 404, 156);  // where START lies under the panel
  EXPECT_FALSE(game::GameState.InGame);
  EXPECT_TRUE(Form().Image321.Visible());

  Press(platform::VK_ESCAPE);
  EXPECT_FALSE(Options().Visible());
  EXPECT_TRUE(Form().Image321.Visible());
  EXPECT_TRUE(Form().DXTimer1.Enabled());
  EXPECT_FALSE(game::GameState.InGame);
  EXPECT_NE(screen.last, &Options().Picture());
  EXPECT_EQ(screen.changed, std::vector<platform::TRect>{kWholeFrame});
}

TEST_F(OptionsWindow, EveryChangeAppliesAtOnceAndIsToldToBeKept) {
  ClickOptions();
  // The music volume is selected when the screen opens. One step is 10, so it goes from 100 to 90
  // while the bomb's sound stays at 100.
  Press(platform::VK_LEFT);
  const auto& music = Form().DXWaveList1.ItemByName("MenuMusic");
  const auto& bomb = Form().DXWaveList1.ItemByName("bombsound");
  EXPECT_EQ(sound.instances.at(static_cast<std::size_t>(music.MainInstance())).volume, 90);
  EXPECT_EQ(sound.instances.at(static_cast<std::size_t>(bomb.MainInstance())).volume, 100);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.back().musicVolume, 90);

  Press(platform::VK_DOWN);
  Press(platform::VK_LEFT);
  EXPECT_EQ(sound.instances.at(static_cast<std::size_t>(bomb.MainInstance())).volume, 90);
  Press(platform::VK_DOWN);
  Press(platform::VK_RETURN);
  EXPECT_TRUE(sound.muted);
  EXPECT_TRUE(game->Mute().PlayerMuted());
  Press(platform::VK_DOWN);
  Press(platform::VK_RETURN);
  EXPECT_TRUE(window.fullScreen);

  // Checked before the key is changed, so that the same key failing below is known to come from
  // the new assignment.
  ASSERT_TRUE(Down({platform::VK_DOWN}));
  Press(platform::VK_DOWN);
  // On the bomb's row Return waits for a key, and the next one pressed, here B, becomes the
  // assignment instead of a command.
  Press(platform::VK_RETURN);
  Press('B');
  EXPECT_TRUE(Down({'B'}));
  EXPECT_FALSE(Down({platform::VK_DOWN})) << "the bomb has B alone now";
  EXPECT_FALSE(Down({'J'}));

  // Music, effects, mute, full screen and the bomb's key make five changes; moving between the
  // rows and the Return that waits for a key are not told.
  ASSERT_EQ(kept.size(), 5u);
  platform::Settings expected;
  expected.musicVolume = 90;
  expected.effectsVolume = 90;
  expected.muted = true;
  expected.fullScreen = true;
  // The new key takes the first of the three places and the other two are emptied, which is why
  // Down no longer drops bombs.
  expected.keys.bomb = {'B', 0, 0};
  EXPECT_EQ(kept.back(), expected);
  EXPECT_EQ(Options().Values(), expected);
  EXPECT_EQ(closed, 0);
  Press(platform::VK_ESCAPE);
  EXPECT_EQ(closed, 1) << "the player is done choosing";
}

// A held key steps a volume at every repeat, and full screen switches the window: all of it is
// written once, when the player leaves the options screen, and full screen is told once.
TEST_F(OptionsWindow, AHeldKeyAndFullScreenAreWrittenOnceWhenThePlayerIsDone) {
  ClickOptions();
  // Ten repeats of 10 take the music volume from 100 to 0, over 330 ms of the clock. The keeper is
  // polled at every step, as it would be in the running game, and still holds its writing back.
  for (int repeat = 0; repeat < 10; ++repeat) {
    clock.now += 33;  // the keyboard's repeat
    window.OnKeyDown(platform::VK_LEFT);
    keeper.Poll();
  }
  EXPECT_EQ(kept.size(), 10u);
  EXPECT_TRUE(written.empty()) << "nothing written while the key is held";
  Press(platform::VK_DOWN);
  Press(platform::VK_DOWN);
  Press(platform::VK_DOWN);
  Press(platform::VK_RETURN);
  ASSERT_TRUE(window.fullScreen);
  // Ten volume steps and one for full screen. The window also reports the switch that the option
  // caused, and that report must not be told as a twelfth change.
  EXPECT_EQ(kept.size(), 11u) << "full screen is told once";
  EXPECT_TRUE(written.empty());
  Press(platform::VK_ESCAPE);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].musicVolume, 0);
  EXPECT_TRUE(written[0].fullScreen);
}

TEST_F(OptionsWindow, MAndTheWindowsOwnSwitchShowOnTheScreenAsTheyHappen) {
  ClickOptions();
  Press('M');
  EXPECT_TRUE(Options().Values().muted);
  EXPECT_TRUE(Options().Visible());
  window.SetFullScreen(true);  // F11, which the window switches itself
  EXPECT_TRUE(Options().Values().fullScreen);
  // The second entry still has the mute from the first: a switch made by the window itself is
  // merged into the current settings, not into the ones given at the start.
  ASSERT_EQ(kept.size(), 2u) << "each told once, to be kept";
  EXPECT_TRUE(kept[0].muted);
  EXPECT_FALSE(kept[0].fullScreen);
  EXPECT_TRUE(kept[1].muted);
  EXPECT_TRUE(kept[1].fullScreen);
}

TEST_F(OptionsWindow, NothingDoneOnTheOptionsScreenOrToReachItIsKeptInTheRun) {
  window.OnMouseMove(405, 395);
  // The click lands where the move before it did, yet the move is kept in the run and the click
  // that opens the options is not.
  ClickOptions();
  window.OnMouseMove(300, 300);
  // Four steps down lead from the music volume to the bomb's key, where Return and B assign it.
  // None of these keys may turn up in the run.
  Press(platform::VK_DOWN);
  Press(platform::VK_DOWN);
  Press(platform::VK_DOWN);
  Press(platform::VK_DOWN);
  Press(platform::VK_RETURN);
  Press('B');
  window.OnMouseDown(TMouseButton::mbLeft, 250, 200);
  EXPECT_TRUE(game->PadButtonDown(platform::PadButton::Start));
  EXPECT_TRUE(Form().Image321.Visible()) << "the pad's Start paused nothing";
  Press(platform::VK_ESCAPE);
  ASSERT_FALSE(Options().Visible());
  const std::vector<replay::Event> events = Recorded();
  // Exactly one event also shows that the move to 300, 300 was left out, since it was made over
  // the options screen.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].verb, replay::Verb::Move)
      << "only the move over the menu, as every move there";
}

TEST_F(OptionsWindow, TheGamePadReachesTheOptionsFromTheMenuAndLeavesThem) {
  using platform::PadButton;
  // Two steps down from START reach the options entry, so A opens the options where it would
  // otherwise begin a game.
  game->PadButtonDown(PadButton::DpadDown);
  game->PadButtonDown(PadButton::DpadDown);
  game->PadButtonDown(PadButton::A);
  ASSERT_TRUE(Options().Visible());
  game->PadButtonDown(PadButton::DpadLeft);
  // The D-pad's left does what the Left key does: one step of 10, from 100 to 90.
  EXPECT_EQ(Options().Values().musicVolume, 90);
  game->PadButtonDown(PadButton::B);
  EXPECT_FALSE(Options().Visible());
  EXPECT_TRUE(Form().Image321.Visible());
  EXPECT_FALSE(game::GameState.InGame);
}

}  // namespace
}  // namespace vortan::screens
