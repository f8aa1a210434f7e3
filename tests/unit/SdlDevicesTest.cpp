#include <SDL.h>
#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "data/Sounds.h"
#include "platform/engine/Error.h"
#include "platform/engine/SoundList.h"
#include "platform/sdl/SdlJoystickSource.h"
#include "platform/sdl/SdlMixerDevice.h"
#include "support/VirtualJoystick.h"
#include "support/Waves.h"

namespace vortan {
namespace {

using platform::SdlJoystickSource;
using platform::SdlMixerDevice;
using platform::TDXSound;
using platform::TDXWaveList;
using ::testing::HasSubstr;

// A sound device that cannot open: a driver that does not exist, and the disk driver asked to
// write into a folder that does not exist. The reason is told once, naming the call that failed,
// and the game runs silent.
TEST(SdlMixerDevice, ADeviceThatCannotOpenSaysWhyOnceAndTheGameRunsSilent) {
  struct Case {
    const char* driver;
    const char* file;  // the disk driver's output
    const char* named;
  };
  for (const Case& c :
       {Case{"no-such-driver", nullptr, "SDL_InitSubSystem"},
        Case{"disk", "/nonexistent-vortan-folder/sound.raw", "Mix_OpenAudioDevice"}}) {
    AudioDriver driver(c.driver);
    if (c.file) setenv("SDL_DISKAUDIOFILE", c.file, 1);
    std::ostringstream warnings;
    SdlMixerDevice device(warnings);
    EXPECT_FALSE(device.Open()) << c.driver;
    EXPECT_FALSE(device.Open()) << c.driver;
    const std::string told = warnings.str();
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_THAT(told, HasSubstr("no sound")) << c.driver;
    EXPECT_THAT(told, HasSubstr(c.named)) << c.driver;
    if (c.file) {
      EXPECT_THAT(told, HasSubstr(c.file));
    }
    TDXWaveList waves(data::WaveItems());
    TDXSound sound(device, waves);
    sound.Initialize();
    EXPECT_FALSE(sound.Initialized());
    // Play and Stop return before the device: no copy of any sound is made.
    for (auto& item : waves.Items()) {
      EXPECT_FALSE(item.Ready()) << item.Name();
      item.Play(false);
      item.Stop();
      EXPECT_EQ(item.MainInstance(), -1) << item.Name();
      EXPECT_TRUE(item.Pool().empty()) << item.Name();
    }
    EXPECT_EQ(warnings.str(), told) << "told once";
    unsetenv("SDL_DISKAUDIOFILE");
  }
}

// The real mixer over SDL's dummy output, which plays in real time into nothing.
struct SdlMixerDeviceTest : testing::Test {
  AudioDriver driver{"dummy"};
  SdlMixerDevice device;

  void SetUp() override { ASSERT_TRUE(device.Open()) << SDL_GetError(); }
};

TEST_F(SdlMixerDeviceTest, TheGamesWavesLoadAndThePoolsPlayOnMixerChannels) {
  TDXWaveList waves(data::WaveItems());
  TDXSound sound(device, waves);
  sound.Initialize();
  for (auto& item : waves.Items()) EXPECT_TRUE(item.Ready()) << item.Name();

  auto& engine = waves.ItemByName("biplansound");
  engine.Play(false);
  EXPECT_TRUE(device.Playing(engine.MainInstance()));
  engine.Play(false);
  EXPECT_TRUE(device.Playing(engine.MainInstance())) << "a restarted loop plays on";

  auto& bomb = waves.ItemByName("bombsound");
  bomb.Play(false);
  bomb.Play(false);
  ASSERT_EQ(bomb.Pool().size(), 2u);
  for (int i : bomb.Pool()) EXPECT_TRUE(device.Playing(i));
  bomb.Stop();
  for (int i : bomb.Pool()) EXPECT_FALSE(device.Playing(i));
  EXPECT_TRUE(device.Playing(engine.MainInstance())) << "other items sound on";

  engine.Stop();
  EXPECT_FALSE(device.Playing(engine.MainInstance()));
  sound.Finalize();
}

TEST_F(SdlMixerDeviceTest, AOneShotEndsOnItsOwnAndItsChannelIsFreeAgain) {
  const auto wave = PcmWave(441);  // 10 ms
  const int w = device.LoadWave(wave);
  ASSERT_GE(w, 0) << SDL_GetError();
  const int instance = device.NewInstance(w);
  ASSERT_GE(instance, 0);
  device.Start(instance, false);
  EXPECT_TRUE(device.Playing(instance));
  // The dummy output consumes samples at the real rate; allow it far more than 10 ms.
  for (int i = 0; i < 500 && device.Playing(instance); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(device.Playing(instance));
  device.Start(instance, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(device.Playing(instance)) << "a loop does not end";
  device.Stop(instance);
  EXPECT_FALSE(device.Playing(instance));
}

TEST_F(SdlMixerDeviceTest, MutedTheWholeOutputIsSilentWhileSoundsGoOnAndItLastsAcrossReopening) {
  const auto wave = PcmWave(44100);
  const int w = device.LoadWave(wave);
  const int first = device.NewInstance(w);
  device.Start(first, true);
  device.SetMuted(true);
  EXPECT_EQ(Mix_MasterVolume(-1), 0);
  const int added = device.NewInstance(w);  // a pool growing while muted
  device.Start(added, false);
  EXPECT_EQ(Mix_MasterVolume(-1), 0) << "the new channel is silent too";
  EXPECT_TRUE(device.Playing(first));
  EXPECT_TRUE(device.Playing(added)) << "sounds go on, unheard";

  device.Close();
  ASSERT_TRUE(device.Open());
  EXPECT_EQ(Mix_MasterVolume(-1), 0) << "still muted after opening again";
  device.SetMuted(false);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
}

// The streamed menu music has a volume of its own, apart from the channels' and the master
// volume: the player's music volume and the mute must both reach it.
TEST_F(SdlMixerDeviceTest, VolumesReachTheirChannelsAndTheMuteSilencesTheStreamedMusicToo) {
  TDXWaveList waves(data::WaveItems());
  TDXSound sound(device, waves);
  sound.Initialize();
  waves.SetVolumes("MenuMusic", 50, 20);
  const auto& bomb = waves.ItemByName("bombsound");
  EXPECT_EQ(Mix_Volume(bomb.MainInstance(), -1), 20 * MIX_MAX_VOLUME / 100);
  EXPECT_EQ(Mix_VolumeMusic(-1), 50 * MIX_MAX_VOLUME / 100);
  device.SetMuted(true);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0) << "the music is silent while muted";
  waves.SetVolumes("MenuMusic", 80, 20);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0) << "a volume changed while muted stays unheard";
  device.SetMuted(false);
  EXPECT_EQ(Mix_VolumeMusic(-1), 80 * MIX_MAX_VOLUME / 100);
  sound.Finalize();
}

// Damaged waves are refused with an error (the table of them is with the other damaged data).
TEST_F(SdlMixerDeviceTest, WavesThatCannotBeReadRaiseAndUnknownHandlesAreRefusedQuietly) {
  const std::vector<std::uint8_t> garbage(64, 0x33);
  EXPECT_THROW(device.LoadWave(garbage), platform::PlatformError);
  EXPECT_EQ(device.NewInstance(0), -1) << "no wave loaded";
  EXPECT_EQ(device.NewInstance(-1), -1);
  device.Start(7, false);
  device.Stop(7);
  EXPECT_FALSE(device.Playing(7));
}

// A plain joystick made by SDL itself, attached and pulled out by the test.
struct SdlJoystickSourceTest : testing::Test {
  SdlJoystickSource source;
  VirtualJoystick joystick;
  SDL_Joystick* handle = nullptr;

  void Attach() {
    ASSERT_TRUE(joystick.Plug(3, 40, SDL_JOYSTICK_TYPE_UNKNOWN));
    handle = joystick.Handle();
  }
  void Detach() {
    joystick.PullOut();
    handle = nullptr;
  }
  // What the event loop does between frames.
  void Pump() {
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) source.HandleEvent(e);
  }
};

TEST_F(SdlJoystickSourceTest, ReadsTheFirstJoystickAndLetsGoWhenItIsPulledOut) {
  platform::JoystickReading r;
  ASSERT_EQ(SDL_NumJoysticks(), 0) << "this test wants a machine without joysticks";
  EXPECT_FALSE(source.Read(r));

  Attach();
  Pump();
  SDL_JoystickSetVirtualAxis(handle, 0, -30000);
  SDL_JoystickSetVirtualAxis(handle, 1, 20000);
  SDL_JoystickSetVirtualAxis(handle, 2, 5);
  SDL_JoystickSetVirtualButton(handle, 0, 1);
  SDL_JoystickSetVirtualButton(handle, 31, 1);
  SDL_JoystickSetVirtualButton(handle, 35, 1);  // past the 32 that count
  Pump();
  ASSERT_TRUE(source.Read(r));
  EXPECT_TRUE(source.Attached());
  EXPECT_EQ(r.x, -30000);
  EXPECT_EQ(r.y, 20000);
  EXPECT_EQ(r.z, 5);
  EXPECT_EQ(r.buttons, 0x80000001u);

  Detach();
  EXPECT_FALSE(source.Read(r)) << "pulled out during play";
  Pump();
  EXPECT_FALSE(source.Attached());

  Attach();  // plugged in again
  Pump();
  EXPECT_TRUE(source.Read(r));
}

}  // namespace
}  // namespace vortan
