/*
 * Checks how named sounds are opened, looked up, played, limited, stopped and closed, with a
 * recording fake in place of sound hardware. A wave list is built from definitions, and an output
 * then ties it to a device: Initialize opens the device and gives the items their main instances,
 * Finalize takes them away again. Playing and stopping go through an item, and the tests read the
 * result from the fake's call log, its instances and the item's pool. The instance numbers held by
 * the items index the fake's instance vector, which is how the two sides are compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Error.h"
#include "platform/engine/SoundList.h"
#include "support/Fakes.h"

namespace vortan {
namespace {

using platform::PlatformError;
using platform::TDXSound;
using platform::TDXWaveList;
using platform::WaveDef;
using Call = FakeSoundDevice::Call;

const std::uint8_t kEngine[] = {1, 2, 3};
const std::uint8_t kBomb[] = {4, 5};
const std::uint8_t kMusic[] = {6};
const std::uint8_t kBlast[] = {7, 8};

// The order counts, because tests address entries by position: "menumusic" is item 2 and "expl" is
// wave 3. The second value marks a looped sound; the third caps the copies playing at once, with 0
// for no cap.
std::vector<WaveDef> Defs() {
  return {
      {"biplansound", true, 0, kEngine},
      {"bombsound", false, 0, kBomb},
      {"menumusic", true, 0, kMusic},
      {"expl", false, 2, kBlast},
  };
}

// An opened sound output over the fake device, as the game window has it after creation.
struct SoundListTest : testing::Test {
  // The output is built from the device and the list, so both must stay declared above it: members
  // are made in this order and destroyed in reverse.
  FakeSoundDevice device;
  TDXWaveList waves{Defs()};
  TDXSound sound{device, waves};

  void SetUp() override {
    sound.Initialize();
    // Drops whatever the opening logged, so that a test can compare the whole call log with its
    // own actions.
    device.calls.clear();
  }
  platform::TWaveCollectionItem& Item(const char* name) { return waves.ItemByName(name); }
  bool Playing(int instance) { return device.Playing(instance); }
};

TEST_F(SoundListTest, OpeningPreparesEveryWaveOnceAndGivesEachItemItsMainInstance) {
  ASSERT_EQ(device.waves.size(), 4u);
  // Addresses are compared here, not contents: the device must be given the definition's own
  // array.
  EXPECT_EQ(device.waves[0].data(), kEngine);
  EXPECT_EQ(device.waves[3].data(), kBlast);
  ASSERT_EQ(device.instances.size(), 4u);
  for (auto& item : waves.Items()) {
    EXPECT_TRUE(item.Ready()) << item.Name();
    // One-shots get their pool copies only when played, so right after opening there are four
    // instances for four waves and no more.
    EXPECT_TRUE(item.Pool().empty()) << item.Name();
  }
  EXPECT_EQ(device.instances[static_cast<std::size_t>(Item("expl").MainInstance())].wave, 3);
}

TEST_F(SoundListTest, LookupIgnoresCaseAndAMissingNameRaisesTheListsMessage) {
  // Comparing addresses shows that the lookup hands out the list's own item, not a copy of it.
  EXPECT_EQ(&waves.ItemByName("MenuMusic"), &waves.Items()[2]);
  EXPECT_EQ(&waves.ItemByName("MENUMUSIC"), &waves.Items()[2]);
  EXPECT_EQ(&waves.ItemByName("BombSound"), &waves.Items()[1]);
  try {
    waves.ItemByName("load");
    FAIL() << "no error";
  } catch (const PlatformError& e) {
    EXPECT_STREQ(e.what(), "Wave 'load' not found");
  }
}

TEST(SoundListLookup, OfTwoItemsWithTheSameNameTheLaterIsFound) {
  // The names differ only in case and so count as the same. "snd" finds item 1 although item 0
  // matches its spelling exactly.
  TDXWaveList waves({{"snd", false, 0, kBomb}, {"SND", true, 0, kMusic}});
  EXPECT_EQ(&waves.ItemByName("snd"), &waves.Items()[1]);
}

TEST_F(SoundListTest, ALoopedItemRestartsItsOneInstanceFromTheBeginning) {
  auto& music = Item("MenuMusic");
  const int main = music.MainInstance();
  music.Play(false);
  music.Play(false);  // Esc twice on the menu
  // Stop comes before Start even on the first play, when nothing is sounding yet, so each play
  // begins the loop afresh.
  EXPECT_EQ(device.calls,
            (std::vector<Call>{{"Stop", main}, {"Start", main}, {"Stop", main}, {"Start", main}}));
  EXPECT_TRUE(device.instances[static_cast<std::size_t>(main)].looped);
  EXPECT_EQ(device.instances[static_cast<std::size_t>(main)].starts, 2);
  EXPECT_TRUE(music.Pool().empty());
}

TEST_F(SoundListTest, OverlappingShotsGrowThePoolAndAFinishedCopyIsReused) {
  auto& bomb = Item("bombsound");
  bomb.Play(false);
  bomb.Play(false);
  // The first copy is still playing at the second call, so it cannot be reused and a second one is
  // made.
  ASSERT_EQ(bomb.Pool().size(), 2u);
  const int first = bomb.Pool()[0];
  const int second = bomb.Pool()[1];
  EXPECT_NE(first, second);
  EXPECT_TRUE(Playing(first));
  EXPECT_TRUE(Playing(second));
  EXPECT_FALSE(device.instances[static_cast<std::size_t>(first)].looped);

  // Both copies are free from here on; the next play must take the first free one in pool order
  // and leave the other silent.
  device.FinishOneShots();
  device.calls.clear();
  bomb.Play(false);
  EXPECT_EQ(bomb.Pool(), (std::vector<int>{first, second})) << "the pool stays at two";
  EXPECT_EQ(device.calls, (std::vector<Call>{{"Stop", first}, {"Start", first}}));
  EXPECT_FALSE(Playing(second));
}

TEST_F(SoundListTest, AFreeCopyLaterInThePoolIsTakenBeforeANewOneIsMade) {
  auto& bomb = Item("bombsound");
  bomb.Play(false);
  bomb.Play(false);
  const std::vector<int> pool = bomb.Pool();
  // Only the second copy is free now. This item has no cap, so a third copy would be allowed, but
  // the free one has to be preferred.
  device.Stop(pool[1]);
  bomb.Play(false);
  EXPECT_EQ(bomb.Pool(), pool);
  EXPECT_TRUE(Playing(pool[1]));
}

TEST_F(SoundListTest, AtTheLimitTheOldestCopyIsRestartedAndMovedToTheEnd) {
  auto& blast = Item("expl");  // at most two at once
  for (int i = 0; i < 2; ++i) blast.Play(false);
  const std::vector<int> pool = blast.Pool();
  device.calls.clear();
  blast.Play(false);
  // At the cap the pool is ordered by age. With copies p0 and p1, the third play restarts p0 and
  // gives {p1, p0}; the fourth restarts p1 and gives {p0, p1} again.
  EXPECT_EQ(blast.Pool(), (std::vector<int>{pool[1], pool[0]}));
  EXPECT_EQ(device.calls, (std::vector<Call>{{"Stop", pool[0]}, {"Start", pool[0]}}));
  EXPECT_EQ(device.instances[static_cast<std::size_t>(pool[0])].starts, 2);
  blast.Play(false);
  EXPECT_EQ(blast.Pool(), pool) << "and round again";
}

TEST_F(SoundListTest, StopSilencesTheMainInstanceAndEveryCopyInPoolOrder) {
  auto& bomb = Item("bombsound");
  for (int i = 0; i < 3; ++i) bomb.Play(false);
  const std::vector<int> pool = bomb.Pool();
  device.calls.clear();
  bomb.Stop();
  // Three plays make three pool copies besides the main instance, so one Stop must reach four
  // instances, the main one first.
  EXPECT_EQ(
      device.calls,
      (std::vector<Call>{
          {"Stop", bomb.MainInstance()}, {"Stop", pool[0]}, {"Stop", pool[1]}, {"Stop", pool[2]}}));
  for (int i : pool) EXPECT_FALSE(Playing(i));
}

// The music item takes the music's volume, every other item the effects'; copies made later and
// the instances of a reopened output get it too, and at full volume the device is left alone.
TEST_F(SoundListTest, VolumesReachEveryInstanceOfTheirItemsAlsoThoseMadeLater) {
  const auto volumeOf = [&](const char* name) {
    // The checked at() makes an item without a main instance fail the test instead of reading
    // outside the vector.
    return device.instances.at(static_cast<std::size_t>(Item(name).MainInstance())).volume;
  };
  waves.SetVolumes("MenuMusic", 30, 70);
  EXPECT_EQ(volumeOf("menumusic"), 30);
  EXPECT_EQ(volumeOf("biplansound"), 70);
  Item("expl").Play(false);
  Item("expl").Play(false);
  for (int copy : Item("expl").Pool())
    EXPECT_EQ(device.instances.at(static_cast<std::size_t>(copy)).volume, 70);

  sound.Finalize();
  // With the old instances gone, the volumes read after reopening can only come from newly made
  // ones.
  device.instances.clear();
  sound.Initialize();
  EXPECT_EQ(volumeOf("menumusic"), 30) << "kept while the output was closed";
  EXPECT_EQ(volumeOf("bombsound"), 70);

  // Raising the music from 30 back to 100 must still reach its instance, and 0 is a volume like
  // any other, not a sign for unset.
  waves.SetVolumes("MenuMusic", 100, 0);
  EXPECT_EQ(volumeOf("menumusic"), 100);
  EXPECT_EQ(volumeOf("bombsound"), 0);
}

TEST(SoundListSilent, WithoutADeviceEveryItemStaysQuietAndNothingReachesTheDevice) {
  FakeSoundDevice device;
  // Has to be set before Initialize, which is where the device is opened.
  device.openSucceeds = false;
  TDXWaveList waves(Defs());
  TDXSound sound(device, waves);
  sound.Initialize();
  EXPECT_FALSE(sound.Initialized());
  for (auto& item : waves.Items()) {
    EXPECT_FALSE(item.Ready());
    item.Play(false);
    item.Stop();
  }
  EXPECT_TRUE(device.waves.empty());
  EXPECT_TRUE(device.instances.empty());
  EXPECT_TRUE(device.calls.empty());
}

// A device that cannot make more voices than it has.
struct ScarceDevice : FakeSoundDevice {
  std::size_t voices = 0;
  // Refuses with -1 once the instances made reach the number of voices. The default of 0 refuses
  // all, so a test sets voices before Initialize.
  int NewInstance(int wave) override {
    if (instances.size() >= voices) return -1;
    return FakeSoundDevice::NewInstance(wave);
  }
};

TEST(SoundListScarce, ACopyThatCannotBeMadeMeansNoSoundAndAnItemWithoutAVoiceStaysQuiet) {
  ScarceDevice device;
  device.voices = 2;  // the two main instances, nothing more
  TDXWaveList waves({{"bombsound", false, 0, kBomb}, {"expl", false, 0, kBlast}});
  TDXSound sound(device, waves);
  sound.Initialize();
  auto& bomb = waves.ItemByName("bombsound");
  bomb.Play(false);
  // Play neither keeps the failed copy in the pool nor falls back on the main instance, so no
  // Start is logged.
  EXPECT_TRUE(bomb.Pool().empty());
  EXPECT_TRUE(device.calls.empty());

  ScarceDevice tight;
  // The single voice goes to the first item of the list; the second is left without a main
  // instance and so is not ready.
  tight.voices = 1;
  TDXWaveList two({{"bombsound", false, 0, kBomb}, {"expl", false, 0, kBlast}});
  TDXSound second(tight, two);
  second.Initialize();
  EXPECT_TRUE(two.ItemByName("bombsound").Ready());
  EXPECT_FALSE(two.ItemByName("expl").Ready());
}

TEST(SoundListLifecycle, FinalizeDetachesEveryItemAndClosesTheDevice) {
  FakeSoundDevice device;
  TDXWaveList waves(Defs());
  {
    TDXSound sound(device, waves);
    sound.Initialize();
    // Fills the pool, so that finding it empty after Finalize means something.
    waves.ItemByName("bombsound").Play(false);
    sound.Finalize();
    EXPECT_FALSE(device.opened);
    for (auto& item : waves.Items()) {
      EXPECT_FALSE(item.Ready());
      EXPECT_TRUE(item.Pool().empty());
    }
    sound.Initialize();
    EXPECT_TRUE(device.opened);
  }
  EXPECT_FALSE(device.opened) << "closed when the output goes";
}

TEST(SoundListLimits, ANegativeLimitIsStoredAsNoLimit) {
  TDXWaveList waves({{"snd", false, -3, kBomb}});
  EXPECT_EQ(waves.ItemByName("snd").MaxPlayingCount(), 0);
}

// A device whose one-shots run for a set number of status polls.
struct CountdownDevice : FakeSoundDevice {
  int pollsLeft = 3;
  int polls = 0;
  // The countdown is shared by all instances. From 3, the first two polls leave 2 and 1 and report
  // playing; the third reaches 0, ends the sound and reports it ended.
  bool Playing(int instance) override {
    ++polls;
    if (--pollsLeft <= 0) instances.at(static_cast<std::size_t>(instance)).playing = false;
    return FakeSoundDevice::Playing(instance);
  }
};

TEST(SoundListWait, PlayWithWaitReturnsOnlyWhenTheCopyHasEnded) {
  CountdownDevice device;
  TDXWaveList waves({{"snd", false, 0, kBomb}});
  TDXSound sound(device, waves);
  sound.Initialize();
  waves.ItemByName("snd").Play(true);
  // The pool was empty, so no poll was spent on looking for a free copy: all three come from the
  // waiting.
  EXPECT_EQ(device.polls, 3);
  EXPECT_FALSE(device.instances.back().playing);
}

}  // namespace
}  // namespace vortan
