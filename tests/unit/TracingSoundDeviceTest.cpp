/*
 * Checks a sound device wrapper that writes calls to a stream and forwards them, then the mute
 * that joins the player's choice with the lost focus, and last how web addresses are completed.
 * The tracing tests compare the log with the state of the fake device underneath. Waves get their
 * names by the order of the LoadWave calls and instances take the name of their wave, so loading
 * order decides what the log says.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "data/Sounds.h"
#include "platform/engine/SoundMute.h"
#include "platform/engine/TracingSoundDevice.h"
#include "platform/sdl/OpenUrl.h"
#include "support/Fakes.h"

namespace vortan::platform {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(TracingSoundDevice, WritesStartsAndStopsByWaveNameAndPassesThemOn) {
  FakeSoundDevice device;
  std::ostringstream log;
  TracingSoundDevice traced(device, {"engine", "music"}, log);
  ASSERT_TRUE(traced.Open());
  const int engine = traced.NewInstance(traced.LoadWave({}));
  const int music = traced.NewInstance(traced.LoadWave({}));
  // Wave 0 is the first one loaded, so this instance is logged as "engine" too; the log does not
  // tell instances of one wave apart.
  const int secondEngine = traced.NewInstance(0);
  traced.Start(music, true);
  traced.Start(secondEngine, false);
  traced.Stop(music);
  // This instance was never started, yet its stop is still logged and forwarded.
  traced.Stop(engine);
  EXPECT_EQ(log.str(),
            "sound: start music looped\n"
            "sound: start engine\n"
            "sound: stop music\n"
            "sound: stop engine\n");
  EXPECT_TRUE(traced.Playing(secondEngine));
  EXPECT_FALSE(device.Playing(music));
  EXPECT_EQ(device.calls.size(), 4u);
}

TEST(TracingSoundDevice, NamesTheWavesAfreshWhenTheOutputOpensAgain) {
  FakeSoundDevice device;
  std::ostringstream log;
  TracingSoundDevice traced(device, {"engine", "music"}, log);
  traced.Open();
  traced.LoadWave({});
  // Closing has to restart the naming: if the count ran on, the wave loaded after reopening would
  // be the second and be logged as "music".
  traced.Close();
  traced.Open();
  const int engine = traced.NewInstance(traced.LoadWave({}));
  traced.Start(engine, true);
  EXPECT_EQ(log.str(), "sound: start engine looped\n");
}

TEST(TracingSoundDevice, WritesVolumesByWaveNameAndTheMuteAndPassesThemOn) {
  FakeSoundDevice device;
  std::ostringstream log;
  TracingSoundDevice traced(device, {"engine", "music"}, log);
  traced.Open();
  const int engine = traced.NewInstance(traced.LoadWave({}));
  const int music = traced.NewInstance(traced.LoadWave({}));
  traced.SetVolume(music, 40);
  traced.SetVolume(engine, 0);
  traced.SetMuted(true);
  traced.SetMuted(false);
  EXPECT_EQ(log.str(),
            "sound: volume music 40\n"
            "sound: volume engine 0\n"
            "sound: muted\n"
            "sound: unmuted\n");
  EXPECT_EQ(device.instances[static_cast<std::size_t>(music)].volume, 40);
  EXPECT_EQ(device.instances[static_cast<std::size_t>(engine)].volume, 0);
  EXPECT_FALSE(device.muted);
}

// The game window's sound as the player chose it, traced: the volumes of the game's own waves
// and the player's mute, combined with the focus's.
TEST(TracingSoundDevice, TheGamesVolumesAndMuteReachTheDeviceAsTheTraceShows) {
  FakeSoundDevice device;
  std::ostringstream log;
  std::vector<std::string> names;
  for (const auto& wave : data::WaveItems()) names.push_back(wave.name);
  TracingSoundDevice traced(device, names, log);
  TDXWaveList waves(data::WaveItems());
  TDXSound sound(traced, waves);
  sound.Initialize();
  waves.SetVolumes("MenuMusic", 50, 80);
  const std::string trace = log.str();
  EXPECT_THAT(trace, HasSubstr("sound: volume menumusic 50\n"));
  EXPECT_THAT(trace, HasSubstr("sound: volume biplansound 80\n"));
  // The named wave takes the first volume and the others the second, so menumusic must not pass
  // through 80 on its way to 50.
  EXPECT_THAT(trace, Not(HasSubstr("menumusic 80")));

  log.str("");
  // The constructor itself mutes the device, which gives the first of the two lines expected
  // below. Only a change of the combined state is passed on, so the four calls that follow add
  // just one more.
  SoundMute mute(traced, /*playerMuted=*/true);
  mute.SetFocusLost(true);     // already silent: nothing to tell the device
  mute.SetPlayerMuted(false);  // the focus still keeps it silent
  mute.SetFocusLost(false);
  mute.SetPlayerMuted(false);
  EXPECT_EQ(log.str(), "sound: muted\nsound: unmuted\n");
}

TEST(SoundMute, TheOutputIsSilentWhileEitherThePlayerOrTheLostFocusSaysSo) {
  struct Step {
    bool player, focusLost, silent;
  };
  FakeSoundDevice device;
  SoundMute mute(device, false);
  EXPECT_FALSE(device.muted);
  // Each step changes one of the two inputs, starting from neither. Both together are thus reached
  // from either side and left by either side, and the device must stay silent throughout.
  for (const Step& s : {Step{true, false, true}, Step{true, true, true}, Step{false, true, true},
                        Step{false, false, false}, Step{false, true, true}, Step{true, true, true},
                        Step{true, false, true}}) {
    mute.SetPlayerMuted(s.player);
    mute.SetFocusLost(s.focusLost);
    EXPECT_EQ(device.muted, s.silent) << s.player << s.focusLost;
    // This is the player's own choice, not the combined state: at {false, true, true} the device
    // is silent while PlayerMuted is false.
    EXPECT_EQ(mute.PlayerMuted(), s.player);
  }
  FakeSoundDevice startsMuted;
  SoundMute chosen(startsMuted, true);
  EXPECT_TRUE(startsMuted.muted) << "a player's mute kept from before holds from the start";
}

TEST(WebUrl, TakesAnAddressWithoutSchemeAsAWebPage) {
  EXPECT_EQ(WebUrl("owl.example"), "https://owl.example");
  EXPECT_EQ(WebUrl("www.owl.example/games"), "https://www.owl.example/games");
  EXPECT_EQ(WebUrl("http://owl.example"), "http://owl.example");
  EXPECT_EQ(WebUrl("https://owl.example"), "https://owl.example");
  EXPECT_EQ(WebUrl(""), "");
}

}  // namespace
}  // namespace vortan::platform
