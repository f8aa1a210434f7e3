/*
 * Drives the joystick source with virtual SDL devices, first alone and then wired to the real main
 * window and menu for a whole mission. A test changes the device's controls, and Pump carries the
 * change through SDL's event queue into the source. From there, presses go out through
 * OnButtonDown while held controls are fetched with Read. The callback's answer links the two
 * paths, because a press taken as a command is kept out of later readings until it is let go.
 * Nothing set on a pad counts before the next Pump.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "game/GameState.h"
#include "platform/sdl/SdlJoystickSource.h"
#include "screens/MenuOverlay.h"
#include "screens/PadCommands.h"
#include "support/Autopilot.h"
#include "support/GameHarness.h"

namespace vortan {
namespace {

using game::GameState;
using platform::InputState;
using platform::JoystickReading;
using platform::PadButton;
using platform::SdlJoystickSource;

// A pad made by SDL itself, plugged in and pulled out by the test.
class VirtualPad {
 public:
  // A pad SDL knows as a game controller: its buttons and axes in SDL's order of the controls.
  static VirtualPad Controller() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    // With SDL's full set of controls, a button's number on the device equals its
    // SDL_GameControllerButton value, so Set can pass the enum on unchanged.
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    return VirtualPad(desc);
  }
  // A joystick SDL knows nothing about: two axes, four buttons and a hat.
  static VirtualPad Plain() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = 4;
    desc.nhats = 1;
    // The mapping string in the GamePadConfig test carries these two ids with their low byte
    // first, 0x1234 as 3412 and 0x5678 as 7856. Change them together, or the stick is no longer
    // recognised there.
    desc.vendor_id = 0x1234;
    desc.product_id = 0x5678;
    desc.name = "Plain stick";
    return VirtualPad(desc);
  }

  // The moved-from pad is left with a null handle, so its destructor does not unplug the device
  // that now belongs to the new object.
  VirtualPad(VirtualPad&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  VirtualPad& operator=(VirtualPad&& other) noexcept {
    PullOut();
    handle_ = std::exchange(other.handle_, nullptr);
    return *this;
  }
  ~VirtualPad() { PullOut(); }

  bool Plugged() const { return handle_ != nullptr; }
  // SDL only stores the new value here. It reaches the joystick's state and the event queue at the
  // next SDL_JoystickUpdate, which is why the tests call Pump before looking.
  void Set(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(handle_, button, down ? 1 : 0);
  }
  void SetButton(int button, bool down) { SDL_JoystickSetVirtualButton(handle_, button, down); }
  void SetStick(int x, int y) {
    SetX(x);
    SetY(y);
  }
  // The two axes can be set apart so that the mission test can speed up with one and bomb with the
  // other without disturbing either. Values must lie in -32768 to 32767 to survive the cast.
  void SetX(int x) { SDL_JoystickSetVirtualAxis(handle_, 0, static_cast<Sint16>(x)); }
  void SetY(int y) { SDL_JoystickSetVirtualAxis(handle_, 1, static_cast<Sint16>(y)); }
  void SetHat(Uint8 hat) { SDL_JoystickSetVirtualHat(handle_, 0, hat); }
  void PullOut() {
    // Makes a second call do nothing, as when the destructor runs after a test has already pulled
    // the pad out.
    if (!handle_) return;
    // Device numbers shift as other pads go: find this one's by its lasting id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(handle_);
    // The id had to be read before this, since the handle may not be used once closed.
    SDL_JoystickClose(handle_);
    handle_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) {
        EXPECT_EQ(SDL_JoystickDetachVirtual(i), 0) << SDL_GetError();
      }
    }
  }

 private:
  explicit VirtualPad(const SDL_VirtualJoystickDesc& desc) {
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(device, 0) << SDL_GetError();
    // A constructor cannot use the ASSERT macros, so a failed attach is recorded and leaves a null
    // handle, which PullOut accepts.
    handle_ = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
    EXPECT_NE(handle_, nullptr) << SDL_GetError();
  }

  SDL_Joystick* handle_ = nullptr;
};

// The source as the program has it, with the loop's work between frames done by hand.
struct GamePadSource : testing::Test {
  SdlJoystickSource source;
  std::vector<PadButton> pressed;
  // What the callback answers for the next press. True tells the source that the press was a
  // command and must not also steer.
  bool takenAsCommand = false;

  GamePadSource() {
    source.OnButtonDown = [this](PadButton b) {
      pressed.push_back(b);
      return takenAsCommand;
    };
  }
  // What the event loop does between frames.
  void Pump() {
    // Updating first turns the values set on the virtual pads into events, and the loop then
    // empties the queue, so plugging, unplugging and buttons have all been handled when Pump
    // returns.
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) source.HandleEvent(e);
  }
  JoystickReading Read() {
    JoystickReading r;
    EXPECT_TRUE(source.Read(r));
    return r;
  }
  void SetUp() override {
    // A real joystick could be attached first and stay in use instead of the test's pad. The check
    // stands in SetUp because a fatal failure here keeps the test body from running.
    ASSERT_EQ(SDL_NumJoysticks(), 0) << "these tests want a machine without joysticks";
  }
};

TEST_F(GamePadSource, AGameControllerIsReadByThePlacesOfItsControls) {
  VirtualPad pad = VirtualPad::Controller();
  Pump();
  ASSERT_TRUE(source.IsGameController());

  // The stick case expects its raw axis values but no held directions: those come from the D-pad
  // and A. A positive y means down.
  const struct {
    const char* what;
    std::vector<SDL_GameControllerButton> buttons;
    int x, y;
    platform::HeldDirections held;
  } cases[] = {
      {"nothing", {}, 0, 0, {}},
      {"D-pad down", {SDL_CONTROLLER_BUTTON_DPAD_DOWN}, 0, 0, {.down = true}},
      {"A drops bombs as down does", {SDL_CONTROLLER_BUTTON_A}, 0, 0, {.down = true}},
      {"D-pad left", {SDL_CONTROLLER_BUTTON_DPAD_LEFT}, 0, 0, {.left = true}},
      {"D-pad up and right",
       {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
       0,
       0,
       {.up = true, .right = true}},
      {"left stick down and left", {}, -32768, 32767, {}},
      {"B, X, Y and Start steer nothing",
       {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
        SDL_CONTROLLER_BUTTON_START},
       0,
       0,
       {}},
  };
  for (const auto& c : cases) {
    // One pad serves all the cases, so buttons left over from the case before must be released
    // first.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
      pad.Set(static_cast<SDL_GameControllerButton>(b), false);
    for (auto b : c.buttons) pad.Set(b, true);
    pad.SetStick(c.x, c.y);
    Pump();
    const JoystickReading r = Read();
    EXPECT_EQ(r.x, c.x) << c.what;
    EXPECT_EQ(r.y, c.y) << c.what;
    EXPECT_EQ(r.held.up, c.held.up) << c.what;
    EXPECT_EQ(r.held.down, c.held.down) << c.what;
    EXPECT_EQ(r.held.left, c.held.left) << c.what;
    EXPECT_EQ(r.held.right, c.held.right) << c.what;
    std::uint32_t bits = 0;
    // The bit's position is SDL's button number. D-pad up is 11 and right is 14, so that case
    // expects 0x800 | 0x4000 = 0x4800.
    for (auto b : c.buttons) bits |= std::uint32_t{1} << b;
    EXPECT_EQ(r.buttons, bits) << c.what;
  }
}

TEST_F(GamePadSource, AGameControllersButtonsArePassedOnAsTheyGoDown) {
  VirtualPad pad = VirtualPad::Controller();
  Pump();
  const struct {
    SDL_GameControllerButton button;
    PadButton passed;
  } buttons[] = {{SDL_CONTROLLER_BUTTON_START, PadButton::Start},
                 {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
                 {SDL_CONTROLLER_BUTTON_A, PadButton::A},
                 {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
                 {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
                 {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
                 {SDL_CONTROLLER_BUTTON_MISC1, PadButton::Other}};
  for (const auto& b : buttons) {
    // Comparing the whole vector after the release also catches a press reported twice or a
    // release reported as a press.
    pressed.clear();
    pad.Set(b.button, true);
    Pump();
    pad.Set(b.button, false);  // letting go passes nothing on
    Pump();
    EXPECT_EQ(pressed, std::vector<PadButton>{b.passed}) << "SDL button " << b.button;
  }
}

TEST_F(GamePadSource, AButtonTakenAsACommandFliesNothingUntilItIsLetGo) {
  VirtualPad pad = VirtualPad::Controller();
  Pump();
  pad.Set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);  // held before, and no command
  Pump();
  takenAsCommand = true;  // A pressing Start on the menu
  pad.Set(SDL_CONTROLLER_BUTTON_A, true);
  Pump();
  // The answer counts at the moment of the press. With the flag already cleared, A can stay hidden
  // only because the source remembers it, while left, pressed when the answer was false, still
  // shows.
  takenAsCommand = false;
  EXPECT_FALSE(Read().held.down) << "the A that started play drops no bomb";
  EXPECT_TRUE(Read().held.left);
  EXPECT_EQ(Read().buttons, std::uint32_t{1} << SDL_CONTROLLER_BUTTON_DPAD_LEFT);

  // Letting go ends the suppression, so the same button steers again at its next press.
  pad.Set(SDL_CONTROLLER_BUTTON_A, false);
  Pump();
  pad.Set(SDL_CONTROLLER_BUTTON_A, true);  // pressed again in flight
  Pump();
  EXPECT_TRUE(Read().held.down);
}

TEST_F(GamePadSource, APlainJoysticksHatGivesTheFourDirectionsAndItsButtonsCommandNothing) {
  VirtualPad stick = VirtualPad::Plain();
  Pump();
  ASSERT_TRUE(source.Attached());
  ASSERT_FALSE(source.IsGameController());
  const struct {
    Uint8 hat;
    platform::HeldDirections held;
  } cases[] = {
      {SDL_HAT_CENTERED, {}},
      {SDL_HAT_DOWN, {.down = true}},
      {SDL_HAT_LEFT, {.left = true}},
      {SDL_HAT_LEFTDOWN, {.down = true, .left = true}},
      {SDL_HAT_RIGHTUP, {.up = true, .right = true}},
  };
  // Hat values are direction bits, so a diagonal is two of them together: left 8 and down 4 make
  // SDL_HAT_LEFTDOWN, 12, and both directions must be reported.
  for (const auto& c : cases) {
    stick.SetHat(c.hat);
    Pump();
    const JoystickReading r = Read();
    EXPECT_EQ(r.held.up, c.held.up) << int{c.hat};
    EXPECT_EQ(r.held.down, c.held.down) << int{c.hat};
    EXPECT_EQ(r.held.left, c.held.left) << int{c.hat};
    EXPECT_EQ(r.held.right, c.held.right) << int{c.hat};
  }
  stick.SetButton(0, true);
  stick.SetButton(3, true);
  stick.SetStick(-20000, 0);
  Pump();
  const JoystickReading r = Read();
  // Buttons 0 and 3 set bits 0 and 3. The callback stays silent for this device, as the empty list
  // below checks.
  EXPECT_EQ(r.buttons, 0b1001u) << "its buttons by number, as ever";
  EXPECT_EQ(r.x, -20000);
  EXPECT_TRUE(pressed.empty());
}

TEST_F(GamePadSource, PadsPluggedInWhileNothingReadsThemAnswerAtOnceAndTheNextTakesOver) {
  // Nothing reads the stick on the splash, on the menu or during a pause: no Read here at all.
  VirtualPad first = VirtualPad::Controller();
  Pump();
  first.Set(SDL_CONTROLLER_BUTTON_START, true);
  Pump();
  EXPECT_EQ(pressed, std::vector<PadButton>{PadButton::Start});

  VirtualPad second = VirtualPad::Plain();
  Pump();
  EXPECT_TRUE(source.IsGameController()) << "the first one attached stays in use";

  first.PullOut();
  Pump();
  ASSERT_TRUE(source.Attached()) << "the one still attached takes over";
  EXPECT_FALSE(source.IsGameController());
  second.SetHat(SDL_HAT_DOWN);
  Pump();
  EXPECT_TRUE(Read().held.down);

  second.PullOut();  // pulled out between two readings, before its event
  JoystickReading r;
  // Read has to notice the loss by itself, since the removal event is still waiting in the queue.
  // After the Pump the source also reports itself detached.
  EXPECT_FALSE(source.Read(r));
  Pump();
  EXPECT_FALSE(source.Attached());

  VirtualPad third = VirtualPad::Controller();
  Pump();
  pressed.clear();
  third.Set(SDL_CONTROLLER_BUTTON_BACK, true);
  Pump();
  EXPECT_EQ(pressed, std::vector<PadButton>{PadButton::Back});
}

// SDL reads the pads of SDL_GAMECONTROLLERCONFIG when its game controller part starts, so this
// runs in a process of its own, started with the variable set.
TEST(GamePadConfig, APadNamedInTheEnvironmentIsReadAsAGameController) {
  // This style starts the test program afresh for the child instead of merely forking it, so no
  // SDL state from earlier tests is carried over.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child sets the variable before the source starts SDL, and the inner block closes pad and
  // source before SDL_Quit. Its verdict travels as the exit code: 0 if the hat reads as left and
  // button 0, mapped to A, reads as down.
  EXPECT_EXIT(
      {
        // The plain stick's maker and product, any name; its hat is the D-pad.
        setenv("SDL_GAMECONTROLLERCONFIG",
               "ff000000341200007856000000007600,Named pad,a:b0,b:b1,back:b2,start:b3,"
               "dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,leftx:a0,lefty:a1,",
               1);
        bool ok = false;
        {
          SdlJoystickSource source;
          VirtualPad pad = VirtualPad::Plain();
          SDL_Event e;
          while (SDL_PollEvent(&e)) source.HandleEvent(e);
          pad.SetHat(SDL_HAT_LEFT);
          pad.SetButton(0, true);  // A
          SDL_JoystickUpdate();
          while (SDL_PollEvent(&e)) source.HandleEvent(e);
          JoystickReading r;
          ok = source.IsGameController() && source.Read(r) && r.held.left && r.held.down;
        }
        SDL_Quit();
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// The real main window and its menu with the real source and a game controller made by SDL.
struct GamePadMission : testing::Test {
  SdlJoystickSource source;  // first: it starts SDL's game controller subsystem
  // Holds a pointer to the source, so the source must be declared before it and outlive it.
  GameHarness h{{.joystick = &source}};
  BoxFontRenderer font;
  screens::MenuOverlay menu{h.Form(), platform::Pixmap(800, 600), font, nullptr};
  // Declared last, so the pad is plugged in after the source has started SDL and is pulled out
  // before the source is destroyed.
  VirtualPad pad = VirtualPad::Controller();

  GamePadMission() {
    // The result of PadButtonDown goes back to the source, which is how the A that starts play is
    // kept from dropping a bomb.
    source.OnButtonDown = [this](PadButton b) { return screens::PadButtonDown(h.Form(), menu, b); };
  }
  void Pump() {
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) source.HandleEvent(e);
  }
  void Press(SDL_GameControllerButton b) {
    pad.Set(b, true);
    // Without this Pump the release would overwrite the press before SDL had looked, and no button
    // event would come.
    Pump();
    pad.Set(b, false);
    Pump();
  }
};

TEST_F(GamePadMission, AGameControllerAloneStartsPausesAndFliesAWholeMission) {
  Pump();
  // Set rather than Press, because A has to stay down through the ticks below.
  pad.Set(SDL_CONTROLLER_BUTTON_A, true);
  Pump();
  ASSERT_FALSE(h.terminated) << "the first A must not quit";
  ASSERT_TRUE(GameState.InGame);
  ASSERT_NE(h.Plane(), nullptr);
  h.TickAt60(30);  // A still held
  EXPECT_EQ(GameState.BombsReleased, 0) << "the A that started play dropped a bomb";
  pad.Set(SDL_CONTROLLER_BUTTON_A, false);
  Pump();

  // Every way of bombing and of speeding up takes its turn.
  int bombTurns = 0, fasterTurns = 0;
  // What the pilot last asked for, compared after each tick with what the game's input reports.
  bool bombHeld = false, fasterHeld = false;
  int bombWays[3] = {}, fasterWays[2] = {};
  Autopilot pilot(h, {[&](bool held) {
                        pad.Set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
                        pad.SetX(0);
                        if (held) {
                          // The way changes after 20 calls with held set: calls 0 to 19 use the
                          // D-pad, 20 to 39 the stick, and then it starts over. Both were released
                          // above, so one way alone must do the job.
                          const int way = fasterTurns++ / 20 % 2;
                          ++fasterWays[way];
                          if (way == 0) pad.Set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
                          if (way == 1) pad.SetX(-32768);
                        }
                        fasterHeld = held;
                      },
                      [&](bool held) {
                        pad.Set(SDL_CONTROLLER_BUTTON_A, false);
                        pad.Set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
                        pad.SetY(0);
                        if (held) {
                          // Eight calls for each way: 0 to 7 press A, 8 to 15 the D-pad, 16 to 23
                          // push the stick, and call 24 is back at A.
                          const int way = bombTurns++ / 8 % 3;
                          ++bombWays[way];
                          if (way == 0) pad.Set(SDL_CONTROLLER_BUTTON_A, true);
                          if (way == 1) pad.Set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
                          if (way == 2) pad.SetY(32767);
                        }
                        bombHeld = held;
                      }});

  bool paused = false;
  // At most 18000 ticks, five minutes at 60 a second, so a flight that never lands fails the check
  // after the loop instead of hanging.
  for (int tick = 0; tick < 60 * 60 * 5 && !GameState.Landed; ++tick) {
    if (tick == 600) {
      // A pause, the pad pulled out and plugged in again meanwhile, and play resumed.
      Press(SDL_CONTROLLER_BUTTON_START);
      ASSERT_FALSE(h.Form().DXTimer1.Enabled());
      const double x = h.Plane()->X;
      h.TickAt60(30);
      EXPECT_EQ(h.Plane()->X, x) << "nothing moves while paused";
      pad.PullOut();
      Pump();
      // The old pad is already out, so the assignment merely takes over the new device, which
      // starts with nothing pressed.
      pad = VirtualPad::Controller();
      Pump();
      Press(SDL_CONTROLLER_BUTTON_START);
      ASSERT_TRUE(h.Form().DXTimer1.Enabled());
      paused = true;
    }
    // The order matters: the pilot sets the pad, Pump hands that to the source, and the tick reads
    // it. Only then can the states below match this tick's decision.
    pilot.Decide();
    Pump();
    h.TickAt60(1);
    ASSERT_NE(h.Plane(), nullptr) << "crashed at tick " << tick;
    const auto& states = h.Form().DXInput1.InputStates;
    ASSERT_EQ(states.Contains(InputState::Down), bombHeld) << "tick " << tick;
    ASSERT_EQ(states.Contains(InputState::Left), fasterHeld) << "tick " << tick;
  }
  ASSERT_TRUE(GameState.Landed) << "the mission did not end in a landing";
  EXPECT_TRUE(paused);
  h.TickAt60(1);
  EXPECT_EQ(h.HudTexts().front(), "1  :Mission completed");
  EXPECT_GT(GameState.BombsReleased, 0);
  // Needs at least 17 bombing calls and 21 faster ones, since the last way of each is first used
  // then.
  for (int n : bombWays) EXPECT_GT(n, 0);
  for (int n : fasterWays) EXPECT_GT(n, 0);

  Press(SDL_CONTROLLER_BUTTON_BACK);
  EXPECT_TRUE(h.Form().Image321.Visible()) << "Back is Esc: the menu again";
  EXPECT_FALSE(GameState.InGame);
  EXPECT_FALSE(h.terminated);
}

}  // namespace
}  // namespace vortan
