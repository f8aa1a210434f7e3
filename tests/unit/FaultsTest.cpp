/*
 * Takes the sound device, the joystick or the window's focus away from a running game and checks
 * that play goes on without it. GameHarness supplies the game and its ticks, and Autopilot flies
 * whole missions. CountingMixer counts calls on their way to the real mixer, while JoystickFaults
 * feeds SDL's events to the real joystick source.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/KeyCodes.h"
#include "platform/sdl/SdlJoystickSource.h"
#include "platform/sdl/SdlMixerDevice.h"
#include "support/Autopilot.h"
#include "support/VirtualJoystick.h"
#include "support/Waves.h"

namespace vortan {
namespace {

using game::GameState;
using platform::InputState;

// The real mixer device, counting every call that reaches it past the sound list.
struct CountingMixer : platform::SoundDevice {
  platform::SdlMixerDevice mixer;
  int opens = 0;
  int callsAfterOpen = 0;

  bool Open() override {
    ++opens;
    return mixer.Open();
  }
  void Close() override { mixer.Close(); }
  int LoadWave(std::span<const std::uint8_t> riff) override {
    ++callsAfterOpen;
    return mixer.LoadWave(riff);
  }
  int NewInstance(int wave) override {
    ++callsAfterOpen;
    return mixer.NewInstance(wave);
  }
  void Start(int instance, bool looped) override {
    ++callsAfterOpen;
    mixer.Start(instance, looped);
  }
  void Stop(int instance) override {
    ++callsAfterOpen;
    mixer.Stop(instance);
  }
  // Passed on uncounted, as are SetVolume and Close, so a count of zero says nothing about these
  // three.
  void SetMuted(bool muted) override { mixer.SetMuted(muted); }
  void SetVolume(int instance, int percent) override { mixer.SetVolume(instance, percent); }
  bool Playing(int instance) override {
    ++callsAfterOpen;
    return mixer.Playing(instance);
  }
};

TEST(Faults, WithNoSoundDeviceAWholeMissionPlaysSilently) {
  // Chosen before the harness is built, so that the missing driver is already in force when the
  // device is opened.
  AudioDriver driver("no-such-driver");
  CountingMixer device;
  GameHarness h({.sound = &device});
  Autopilot pilot(h);
  h.Start();
  ASSERT_TRUE(pilot.FlyMission()) << "the mission did not end in a landing";
  h.TickAt60(1);
  EXPECT_EQ(h.HudTexts().front(), "1  :Mission completed");
  EXPECT_GT(GameState.BombsReleased, 0);

  // The one failed attempt is not repeated during the mission.
  EXPECT_EQ(device.opens, 1);
  EXPECT_EQ(device.callsAfterOpen, 0) << "every Play and Stop returns before the device";
  for (auto& item : h.Form().DXWaveList1.Items()) EXPECT_FALSE(item.Ready()) << item.Name();
}

// The real joystick source with a joystick made by SDL itself, so that it can be pulled out.
struct JoystickFaults : testing::Test {
  platform::SdlJoystickSource source;  // first: it starts SDL's joystick subsystem
  // Holds a pointer to source, and being declared after it is destroyed before it.
  GameHarness h{{.joystick = &source}};
  VirtualJoystick joystick;
  SDL_Joystick* stick = nullptr;

  void Plug() {
    ASSERT_TRUE(joystick.Plug(2, 4));
    stick = joystick.Handle();
  }
  void PullOut() {
    joystick.PullOut();
    stick = nullptr;
  }
  // What the event loop does before each idle moment.
  void Tick(int ticks = 1) {
    for (int i = 0; i < ticks; ++i) {
      // Updating puts the stick's changes into SDL's queue, and draining the queue passes them to
      // source, so the tick that follows sees the newest state.
      SDL_JoystickUpdate();
      SDL_Event e;
      while (SDL_PollEvent(&e)) source.HandleEvent(e);
      h.TickAt60(1);
    }
  }
};

TEST_F(JoystickFaults, WithNoJoystickTheKeysAloneFlyAWholeMission) {
  ASSERT_EQ(SDL_NumJoysticks(), 0) << "this test wants a machine without joysticks";
  Autopilot pilot(h);
  h.Start();
  ASSERT_TRUE(pilot.FlyMission());
  EXPECT_FALSE(source.Attached());
}

TEST_F(JoystickFaults, AJoystickPulledOutDuringPlayContributesNothingFromThenOn) {
  Plug();
  h.Start();
  SDL_JoystickSetVirtualAxis(stick, 1, 32767);  // pushed down: bombs away
  Tick(60);
  ASSERT_TRUE(h.Form().DXInput1.InputStates.Contains(InputState::Down));
  const int released = GameState.BombsReleased;
  // Without a bomb dropped before the stick is pulled out, the unchanged count below would prove
  // nothing.
  ASSERT_GT(released, 0);

  PullOut();
  Tick(120);
  EXPECT_TRUE(h.Form().DXInput1.InputStates.Empty());
  EXPECT_EQ(GameState.BombsReleased, released);
  EXPECT_FALSE(source.Attached());
}

TEST(Faults, WhileTheWindowLacksTheFocusThePlaneDropsNoBombsThoughDownIsHeld) {
  GameHarness h;
  h.joystick.attached = true;
  // Full deflection, so both the key and the stick ask for bombs while the focus is away.
  h.joystick.reading.y = 32767;  // the stick pushed down as well
  h.Hold(platform::VK_DOWN);
  h.keys.focus = false;
  h.Start();
  h.TickAt60(120);
  EXPECT_TRUE(h.Form().DXInput1.InputStates.Empty());
  EXPECT_EQ(GameState.BombsReleased, 0);
  ASSERT_NE(h.Plane(), nullptr) << "the frame loop goes on";

  // Key and stick are still held, so the bombs that now fall show that the focus alone was holding
  // them back.
  h.keys.focus = true;
  h.TickAt60(60);
  EXPECT_GT(GameState.BombsReleased, 0);
}

}  // namespace
}  // namespace vortan
