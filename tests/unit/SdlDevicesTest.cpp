#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "data/Sounds.h"
#include "platform/SdlJoystickSource.h"
#include "platform/SdlMixerDevice.h"
#include "platform/SoundList.h"

namespace vortan {
namespace {

using platform::SdlJoystickSource;
using platform::SdlMixerDevice;
using platform::TDXSound;
using platform::TDXWaveList;

// Sets SDL_AUDIODRIVER for the life of the object.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (old_.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
  }

 private:
  std::string old_;
};

// A mono 16-bit wave of the given length in samples.
std::vector<std::uint8_t> ShortWave(std::uint32_t samples, std::uint32_t rate = 44100) {
  std::vector<std::uint8_t> w(44 + 2 * samples, 0);
  const auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) w[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  std::memcpy(&w[0], "RIFF", 4);
  put(4, static_cast<std::uint32_t>(w.size() - 8), 4);
  std::memcpy(&w[8], "WAVEfmt ", 8);
  put(16, 16, 4);
  put(20, 1, 2);  // PCM
  put(22, 1, 2);  // mono
  put(24, rate, 4);
  put(28, rate * 2, 4);
  put(32, 2, 2);
  put(34, 16, 2);
  std::memcpy(&w[36], "data", 4);
  put(40, 2 * samples, 4);
  for (std::uint32_t i = 0; i < samples; ++i) put(44 + 2 * i, (i % 50) * 200, 2);
  return w;
}

TEST(SdlMixerDevice, WithAnAudioDriverThatDoesNotExistTheGameRunsSilent) {
  AudioDriver driver("no-such-driver");
  SdlMixerDevice device;
  EXPECT_FALSE(device.Open());
  TDXWaveList waves(data::WaveItems());
  TDXSound sound(device, waves);
  sound.Initialize();
  EXPECT_FALSE(sound.Initialized());
  for (auto& item : waves.Items()) {
    EXPECT_FALSE(item.Ready()) << item.Name();
    item.Play(false);
    item.Stop();
  }
  EXPECT_FALSE(device.Playing(0));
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
  const auto wave = ShortWave(441);  // 10 ms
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

TEST_F(SdlMixerDeviceTest, WavesThatCannotBeReadAndUnknownHandlesAreRefusedQuietly) {
  const std::vector<std::uint8_t> garbage(64, 0x33);
  EXPECT_EQ(device.LoadWave(garbage), -1);
  EXPECT_EQ(device.LoadWave({}), -1);
  EXPECT_EQ(device.NewInstance(0), -1) << "no wave loaded";
  EXPECT_EQ(device.NewInstance(-1), -1);
  device.Start(7, false);
  device.Stop(7);
  EXPECT_FALSE(device.Playing(7));

  TDXWaveList waves({{"bad", false, 0, garbage}});
  TDXSound sound(device, waves);
  sound.Initialize();
  EXPECT_FALSE(waves.ItemByName("bad").Ready());
}

// A joystick made by SDL itself, attached and pulled out by the test.
struct SdlJoystickSourceTest : testing::Test {
  SdlJoystickSource source;
  int device = -1;
  SDL_Joystick* handle = nullptr;

  void Attach() {
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 3, 40, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    handle = SDL_JoystickOpen(device);
    ASSERT_NE(handle, nullptr) << SDL_GetError();
  }
  void Detach() {
    SDL_JoystickClose(handle);
    handle = nullptr;
    SDL_JoystickDetachVirtual(device);
  }
  // What the event loop does between frames.
  void Pump() {
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) source.HandleEvent(e);
  }
  void TearDown() override {
    if (handle) Detach();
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
