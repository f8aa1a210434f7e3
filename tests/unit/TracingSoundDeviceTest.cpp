#include <gtest/gtest.h>

#include <sstream>

#include "platform/engine/TracingSoundDevice.h"
#include "platform/sdl/OpenUrl.h"
#include "support/Fakes.h"

namespace vortan::platform {
namespace {

TEST(TracingSoundDevice, WritesStartsAndStopsByWaveNameAndPassesThemOn) {
  FakeSoundDevice device;
  std::ostringstream log;
  TracingSoundDevice traced(device, {"engine", "music"}, log);
  ASSERT_TRUE(traced.Open());
  const int engine = traced.NewInstance(traced.LoadWave({}));
  const int music = traced.NewInstance(traced.LoadWave({}));
  const int secondEngine = traced.NewInstance(0);
  traced.Start(music, true);
  traced.Start(secondEngine, false);
  traced.Stop(music);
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
  traced.Close();
  traced.Open();
  const int engine = traced.NewInstance(traced.LoadWave({}));
  traced.Start(engine, true);
  EXPECT_EQ(log.str(), "sound: start engine looped\n");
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
