// The player's settings kept once per burst of changes, by the game's clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/SettingsKeeper.h"
#include "support/FakeClock.h"

namespace vortan::platform {
namespace {

// The settings with the music at a volume.
Settings Music(int volume) {
  Settings settings;
  settings.musicVolume = volume;
  return settings;
}

struct Keeper : ::testing::Test {
  FakeClock clock;
  std::vector<Settings> stored;
  // Declared last, so it is built after the clock and the list it uses and ends before them: its
  // end writes what still waits, into a list that must still be there.
  SettingsKeeper keeper{{}, clock, [this](const Settings& s) { stored.push_back(s); }};
};

// The loop polls every 10 ms while changes come at the given pace; what is written, and when.
TEST_F(Keeper, ABurstOfChangesIsWrittenOnceWhenItStopsOrEverySecondWhileItGoesOn) {
  struct Case {
    const char* what;
    std::uint32_t start;  // the clock's reading at the first change
    int changes;
    std::uint32_t apart;               // milliseconds between two changes
    std::vector<std::uint32_t> after;  // when each write came, from the first change
  };
  // A write comes at the first poll 300 ms after the last change, or 1000 ms after the first one
  // waiting. Ten changes 33 ms apart end at 297, so 597 is seen at 600. Of the 76, the one at 1023
  // starts a new wait, seen over at 2030, and the last, at 2475, is written at 2780. The last case
  // wraps after 256 ms, within the burst.
  const Case cases[] = {
      {"one change", 0, 1, 0, {300}},
      {"a held key, a third of a second", 0, 10, 33, {600}},
      {"a held key, two and a half seconds", 0, 76, 33, {1000, 2030, 2780}},
      {"across the clock's wrap", 0xFFFFFF00u, 10, 33, {600}},
  };
  for (const Case& c : cases) {
    clock.now = c.start;
    // Leaves nothing waiting and a volume no case uses. Without it a case's first change to 20
    // could equal what the last case left, and would count as no change.
    keeper.Change(Music(99));
    keeper.Flush();
    stored.clear();
    std::vector<std::uint32_t> writes;
    int made = 0;
    for (std::uint32_t t = 0; t <= 5000; ++t) {
      clock.now = c.start + t;
      // The volumes alternate between 20 and 10, so that each change differs from the one before.
      if (made < c.changes && t == static_cast<std::uint32_t>(made) * c.apart)
        keeper.Change(Music(made++ % 2 ? 10 : 20));
      if (t % 10 != 0) continue;
      const std::size_t before = stored.size();
      keeper.Poll();
      if (stored.size() > before) writes.push_back(t);
    }
    EXPECT_EQ(writes, c.after) << c.what;
    ASSERT_FALSE(stored.empty()) << c.what;
    EXPECT_EQ(stored.back(), keeper.Current()) << c.what << ": the last change is the one kept";
    EXPECT_FALSE(keeper.Waiting()) << c.what;
  }
}

TEST_F(Keeper, PollSaysWhenToLookAgain) {
  EXPECT_EQ(keeper.Poll(), std::nullopt) << "nothing waits";
  keeper.Change(Music(50));
  clock.now = 100;
  EXPECT_EQ(keeper.Poll(), std::optional<std::uint32_t>(200));
  // Volumes 2 to 9, with no poll between. At 900 the quiet time would end at 1200, but the first
  // change has waited since 0, so 1000 comes first.
  for (clock.now = 200; clock.now <= 900; clock.now += 100) keeper.Change(Music(clock.now / 100));
  clock.now = 900;
  EXPECT_EQ(keeper.Poll(), std::optional<std::uint32_t>(100)) << "the longest wait ends first";
  EXPECT_TRUE(stored.empty());
}

TEST_F(Keeper, NoChangeIsNothingToWrite) {
  keeper.Change(Settings{});
  EXPECT_FALSE(keeper.Waiting());
  clock.now = 5000;
  keeper.Poll();
  keeper.Flush();
  EXPECT_TRUE(stored.empty());
}

TEST_F(Keeper, FlushWritesAtOnceWhatWaitsAndOnlyThat) {
  keeper.Flush();
  EXPECT_TRUE(stored.empty());
  keeper.Change(Music(30));
  keeper.Change(Music(40));
  keeper.Flush();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0], Music(40));
  keeper.Flush();
  clock.now = 5000;
  keeper.Poll();
  EXPECT_EQ(stored.size(), 1u);
}

TEST(SettingsKeeperEnd, TheEndWritesWhatWaits) {
  FakeClock clock;
  std::vector<Settings> stored;
  {
    SettingsKeeper keeper({}, clock, [&stored](const Settings& s) { stored.push_back(s); });
    keeper.Change(Music(70));
  }
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0], Music(70));
}

}  // namespace
}  // namespace vortan::platform
