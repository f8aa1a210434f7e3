#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

#include "data/KeyTable.h"
#include "game/ReplayFeed.h"
#include "game/ReplayRecorder.h"
#include "platform/engine/KeyCodes.h"
#include "support/Replay.h"

namespace vortan::replay {
namespace {

// The game's key table with the bombs (the Down row) on B alone: a run recorded with it plays
// back the same only if the player of the replay takes the table from the file.
std::vector<std::uint8_t> BombsOnB() {
  const auto own = data::KeyAssigns();
  std::vector<std::uint8_t> table(own.begin(), own.end());
  const std::size_t down = 1 * 3 * 4;
  std::fill(table.begin() + down, table.begin() + down + 12, 0);
  table[down] = 'B';
  return table;
}

// The game's own playback: the feed gives the game its keys and its clock, and the recorded
// presses and mouse through the window's commands.
struct FedPlayer {
  ReplayFeed feed;
  Player player;
  explicit FedPlayer(Replay run)
      : feed(std::move(run)), player(feed.Run().keyAssigns, &feed, &feed, &feed) {
    feed.commands = {.key =
                         [this](int vk) {
                           player.Apply({0, Verb::Key, vk, 0});
                         },
                     .move =
                         [this](int x, int y) {
                           player.Apply({0, Verb::Move, x, y});
                         },
                     .click =
                         [this](int x, int y) {
                           player.Apply({0, Verb::Click, x, y});
                         },
                     .padButton =
                         [this](platform::PadButton button) {
                           player.Apply({0, Verb::Pad, static_cast<int>(button)});
                         }};
  }
  // Plays the whole run, handing each tick's digest over until `each` says stop.
  void Run(const std::function<bool(int, const Digest&)>& each) {
    if (!each(0, player.Snapshot())) return;
    while (feed.NextTick()) {
      const int tick = player.Step();
      EXPECT_EQ(tick, feed.Tick());
      if (!each(tick, player.Snapshot())) return;
    }
  }
};

// A window session as the player plays it: keys held on the real keyboard, presses, the mouse
// and ticks at uneven times, the recorder standing between the game and the keys.
TEST(ReplayRecorder, ARecordedSessionPlaysBackToTheSameDigestsWithItsOwnKeyTable) {
  const std::vector<std::uint8_t> table = BombsOnB();
  FakeKeySource keyboard;
  FakeJoystick stick;
  std::ostringstream file;
  std::vector<Digest> seen;
  {
    ReplayRecorder recorder(file, keyboard, stick, table);
    Player live(table, &recorder);
    recorder.Attach(live.Harness().Form());
    seen.push_back(live.Snapshot());
    // As the window's loop does: no tick while the timer is off, until a key turns it on.
    const auto tick = [&](std::uint32_t ms) {
      if (!live.Harness().Form().DXTimer1.Enabled()) return;
      if (ms) live.Apply({0, Verb::Stall, static_cast<int>(ms), 0});
      live.Step();
      seen.push_back(live.Snapshot());
    };
    recorder.MouseMove(400, 150);
    live.Apply({0, Verb::Move, 400, 150});
    recorder.MouseDown(400, 150);
    live.Apply({0, Verb::Click, 400, 150});
    for (int i = 0; i < 40; ++i) tick(0);
    keyboard.held.insert('B');  // bombs away, on the recorded table's key
    for (int i = 0; i < 30; ++i) tick(i % 7 == 0 ? 33 : 0);
    keyboard.held.erase('B');
    keyboard.held.insert(platform::VK_LEFT);
    tick(5);
    keyboard.focus = false;  // the window loses the focus with Left held
    for (int i = 0; i < 10; ++i) tick(0);
    keyboard.focus = true;
    tick(0);
    recorder.Key(platform::VK_PAUSE);
    live.Harness().Key(platform::VK_PAUSE);
    tick(0);
    recorder.Key(platform::VK_PAUSE);
    live.Harness().Key(platform::VK_PAUSE);
    for (int i = 0; i < 20; ++i) tick(0);
    // The last input, after the last tick: the file gives it one more tick to show.
    recorder.Key(platform::VK_ESCAPE);
    live.Harness().Key(platform::VK_ESCAPE);
  }
  ASSERT_GT(game::GameState.BombsReleased, 0) << "the session must have dropped bombs";

  std::istringstream in(file.str());
  const Replay replay = ParseReplay(in);
  EXPECT_EQ(replay.version, GameVersion());
  EXPECT_EQ(replay.keyAssigns, table);
  ASSERT_EQ(replay.ticks, static_cast<int>(seen.size())) << file.str();
  Player back(replay.keyAssigns);
  std::size_t compared = 0;
  Digest last;
  back.Run(replay, [&](int t, const Digest& d) {
    last = d;
    if (static_cast<std::size_t>(t) >= seen.size()) return true;
    EXPECT_EQ(d, seen[static_cast<std::size_t>(t)]) << "tick " << t;
    ++compared;
    return d == seen[static_cast<std::size_t>(t)];
  });
  EXPECT_EQ(compared, seen.size());
  EXPECT_EQ(last.at("menu"), "shown");
  // And so does the game's own playback, stalls and all.
  FedPlayer fed(replay);
  std::size_t fedCompared = 0;
  fed.Run([&](int t, const Digest& d) {
    if (static_cast<std::size_t>(t) >= seen.size()) return true;
    EXPECT_EQ(d, seen[static_cast<std::size_t>(t)]) << "fed, tick " << t;
    ++fedCompared;
    return d == seen[static_cast<std::size_t>(t)];
  });
  EXPECT_EQ(fedCompared, seen.size());
  const auto hud = [](const Digest& d) { return d.contains("hud") ? d.at("hud") : ""; };
  EXPECT_NE(hud(seen.back()), "");
  EXPECT_EQ(hud(last), hud(seen.back()));

  // Played with the game's own table, B drops nothing: the file's table is what made the bombs.
  Replay ownKeys = replay;
  ownKeys.keyAssigns.clear();
  Player other;
  other.Run(ownKeys, [](int, const Digest&) { return true; });
  EXPECT_EQ(game::GameState.BombsReleased, 0);
}

// What the file holds of a run: its events' verbs.
std::set<Verb> VerbsOf(const Replay& replay) {
  std::set<Verb> verbs;
  for (const Event& e : replay.events) verbs.insert(e.verb);
  return verbs;
}

// A run played with a game controller alone: A on START, the stick, the D-pad (the hat), the
// buttons, the focus lost with the stick held, Start twice and Back. The recorder stands between
// the game and the pad as it does for the keys, and the window hands it the pad's commands.
TEST(ReplayRecorder, ARunPlayedWithAPadAlonePlaysBackToTheSameDigests) {
  FakeKeySource keyboard;
  FakeJoystick pad;
  pad.attached = true;
  std::ostringstream file;
  std::vector<Digest> seen;
  int bombs = 0;
  {
    ReplayRecorder recorder(file, keyboard, pad, data::KeyAssigns());
    Player live({}, &recorder, nullptr, &recorder);
    recorder.Attach(live.Harness().Form());
    seen.push_back(live.Snapshot());
    const auto ticks = [&](int count) {
      for (int i = 0; i < count; ++i) {
        if (!live.Harness().Form().DXTimer1.Enabled()) return;
        live.Step();
        seen.push_back(live.Snapshot());
      }
    };
    const auto press = [&](platform::PadButton button) {
      recorder.PadButton(button);
      live.Apply({0, Verb::Pad, static_cast<int>(button)});
    };
    ticks(10);
    press(platform::PadButton::DpadDown);  // Exit
    ticks(3);
    press(platform::PadButton::DpadUp);  // Start again
    press(platform::PadButton::A);
    ticks(30);
    pad.reading.x = -30000;  // faster
    pad.reading.y = 9000;    // inside the dead zone: no bomb
    ticks(20);
    pad.reading = {};
    pad.reading.held.down = true;  // the D-pad bombs
    ticks(40);
    pad.reading.held = {};
    pad.reading.buttons = 0b101;  // buttons 1 and 3
    ticks(5);
    pad.reading.buttons = 0;
    pad.reading.y = 32767;  // the stick bombs too
    ticks(40);
    keyboard.focus = false;  // the window loses the focus with the stick held
    ticks(10);
    keyboard.focus = true;
    ticks(5);
    pad.reading = {};
    ticks(5);
    press(platform::PadButton::Start);
    ticks(20);
    press(platform::PadButton::Start);
    ticks(20);
    // The last input, after the last tick: the file gives it one more tick to show.
    press(platform::PadButton::Back);
    bombs = game::GameState.BombsReleased;
  }
  ASSERT_GT(bombs, 1) << "the pad must have dropped bombs";

  std::istringstream in(file.str());
  const Replay replay = ParseReplay(in);
  EXPECT_EQ(VerbsOf(replay),
            (std::set<Verb>{Verb::Stick, Verb::Hat, Verb::ButtonDown, Verb::ButtonUp, Verb::Pad}))
      << file.str();
  ASSERT_EQ(replay.ticks, static_cast<int>(seen.size())) << file.str();
  Digest last;
  std::size_t compared = 0;
  Player back;
  back.Run(replay, [&](int t, const Digest& d) {
    last = d;
    if (static_cast<std::size_t>(t) >= seen.size()) return true;
    EXPECT_EQ(d, seen[static_cast<std::size_t>(t)]) << "tick " << t;
    ++compared;
    return d == seen[static_cast<std::size_t>(t)];
  });
  EXPECT_EQ(compared, seen.size());
  EXPECT_EQ(game::GameState.BombsReleased, bombs);
  EXPECT_EQ(last.at("menu"), "shown") << "Back ends on the menu";
  // And so does the game's own playback.
  FedPlayer fed(replay);
  std::size_t fedCompared = 0;
  fed.Run([&](int t, const Digest& d) {
    if (static_cast<std::size_t>(t) >= seen.size()) return true;
    EXPECT_EQ(d, seen[static_cast<std::size_t>(t)]) << "fed, tick " << t;
    ++fedCompared;
    return d == seen[static_cast<std::size_t>(t)];
  });
  EXPECT_EQ(fedCompared, seen.size());
  EXPECT_EQ(game::GameState.BombsReleased, bombs);
}

// The player moves the bombs to B on the options screen in the middle of a recorded run. The
// file keeps the table it began with, so B is written as that table's bomb key, and J, the
// bomb key the player gave up, as nothing: the run plays back the same with the file's table.
TEST(ReplayRecorder, KeysChosenInTheMiddleOfARunAreWrittenAsTheFilesOwnTableHasThem) {
  const auto own = data::KeyAssigns();
  const std::vector<std::uint8_t> table(own.begin(), own.end());
  const std::vector<std::uint8_t> bombsOnB = BombsOnB();
  FakeKeySource keyboard;
  FakeJoystick stick;
  std::ostringstream file;
  std::vector<Digest> seen;
  int bombsBeforeJ = 0;
  {
    ReplayRecorder recorder(file, keyboard, stick, table);
    Player live(table, &recorder);
    recorder.Attach(live.Harness().Form());
    seen.push_back(live.Snapshot());
    const auto ticks = [&](int count) {
      for (int i = 0; i < count; ++i) {
        live.Step();
        seen.push_back(live.Snapshot());
      }
    };
    recorder.MouseDown(400, 150);  // Start
    live.Apply({0, Verb::Click, 400, 150});
    ticks(30);
    keyboard.held.insert(platform::VK_DOWN);
    ticks(20);
    keyboard.held.erase(platform::VK_DOWN);
    ticks(5);
    live.Harness().Form().DXInput1.SetAssigns(bombsOnB);
    recorder.KeysChanged(bombsOnB);
    keyboard.held.insert('B');
    keyboard.held.insert(platform::VK_LEFT);  // a row that did not change, held meanwhile
    ticks(40);
    keyboard.held.erase('B');
    keyboard.held.erase(platform::VK_LEFT);
    ticks(5);
    bombsBeforeJ = game::GameState.BombsReleased;
    keyboard.held.insert('J');  // no longer a bomb key
    ticks(40);
    keyboard.held.erase('J');
    ticks(5);
  }
  ASSERT_GT(bombsBeforeJ, 1) << "Down and then B must have dropped bombs";
  EXPECT_EQ(game::GameState.BombsReleased, bombsBeforeJ) << "J bombs no more";

  std::istringstream in(file.str());
  const Replay replay = ParseReplay(in);
  EXPECT_EQ(replay.keyAssigns, table) << "the file keeps the table it began with";
  std::size_t compared = 0;
  FedPlayer fed(replay);
  fed.Run([&](int t, const Digest& d) {
    if (static_cast<std::size_t>(t) >= seen.size()) return true;
    EXPECT_EQ(d, seen[static_cast<std::size_t>(t)]) << "tick " << t;
    ++compared;
    return d == seen[static_cast<std::size_t>(t)];
  });
  EXPECT_EQ(compared, seen.size());
  EXPECT_EQ(game::GameState.BombsReleased, bombsBeforeJ);
}

TEST(ReplayRecorder, WritesEachTickAsItGoesSoACutFileKeepsTheRunSoFar) {
  FakeKeySource keyboard;
  FakeJoystick stick;
  std::ostringstream file;
  ReplayRecorder recorder(file, keyboard, stick, data::KeyAssigns());
  Player live({}, &recorder);
  recorder.Attach(live.Harness().Form());
  recorder.MouseDown(400, 150);
  live.Apply({0, Verb::Click, 400, 150});
  for (int i = 0; i < 5; ++i) live.Step();
  keyboard.held.insert(platform::VK_DOWN);
  live.Step();
  // The file as a kill would leave it, the last line cut in the middle.
  const std::string sofar = file.str();
  ASSERT_TRUE(sofar.ends_with("6 down 40\n")) << sofar;
  std::istringstream cut(sofar + "7 do");
  const Replay replay = ParseReplay(cut);
  EXPECT_EQ(replay.ticks, 6);
  EXPECT_EQ(replay.events.back(), (Event{6, Verb::Down, platform::VK_DOWN, 0}));
}

// It meets the committed replays' digests as the tests' player does; these four hold every
// kind of input between them.
TEST(ReplayFeed, PlaysCommittedReplaysToTheirDigests) {
  for (const char* name :
       {"escape-then-start", "bombs-into-next-mission", "menu-hover", "pad-flight"}) {
    const std::string base = std::string(VORTAN_REPLAY_DIR) + "/" + name;
    std::ifstream file(base + ".replay"), expected(base + ".expected");
    ASSERT_TRUE(file && expected) << base;
    FedPlayer fed(ParseReplay(file));
    DeltaReader digests(expected);
    fed.Run([&](int tick, const Digest& d) {
      EXPECT_EQ(d, digests.At(tick)) << name << " at tick " << tick;
      return d == digests.At(tick);
    });
    EXPECT_TRUE(fed.feed.Over()) << name;
    EXPECT_FALSE(digests.More()) << name;
  }
}

// What a player is told of each file the game cannot play.
struct Refused {
  const char* what;
  std::string text;
  ReplayProblem problem;
  const char* message;  // a part of the player's message
};

TEST(ReplayFile, EachFileTheGameCannotPlayGetsItsOwnMessage) {
  const std::string header = "version " + GameVersion() + "\nkeys " + std::string(864, '0') + "\n";
  const Refused cases[] = {
      {"empty", "", ReplayProblem::CutShort, "cut short"},
      {"cut in the key table", "version " + GameVersion() + "\nkeys 0000", ReplayProblem::CutShort,
       "cut short"},
      {"key table of the wrong size", "version " + GameVersion() + "\nkeys 00\nticks 1\n",
       ReplayProblem::Damaged, "damaged"},
      {"key table not in hex",
       "version " + GameVersion() + "\nkeys " + std::string(864, 'z') + "\n",
       ReplayProblem::Damaged, "damaged"},
      {"a garbled line before the end", header + "1 key 27\n2 jump 3\n3 key 27\n",
       ReplayProblem::Damaged, "damaged"},
      {"binary noise",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0",
                   9),
       ReplayProblem::Damaged, "damaged"},
      {"another version", "version 0.1\nticks 5\n", ReplayProblem::OtherVersion, "another version"},
      {"too many ticks", header + "ticks 999999999\n", ReplayProblem::TooLarge, "too large"},
      {"an event too far", header + "999999999 key 27\n", ReplayProblem::TooLarge, "too large"},
      {"too many bytes", header + std::string(70000, '#'), ReplayProblem::TooLarge, "too large"},
  };
  for (const Refused& c : cases) {
    std::istringstream in(c.text);
    try {
      ParseReplay(in, 65536);
      ADD_FAILURE() << c.what << ": read without complaint";
    } catch (const ReplayError& e) {
      EXPECT_EQ(e.problem, c.problem) << c.what << ": " << e.what();
      EXPECT_NE(PlayerMessage(e).find(c.message), std::string::npos)
          << c.what << ": " << PlayerMessage(e);
    }
  }
}

TEST(ReplayFile, APlayersRecordingReadsBackWhatWasWritten) {
  Replay r;
  r.title = "a run";
  r.version = GameVersion();
  r.keyAssigns = BombsOnB();
  r.ticks = 12;
  r.events = {{1, Verb::Click, 400, 150}, {3, Verb::Stall, 40, 0}, {12, Verb::Down, 'B', 0}};
  std::ostringstream out;
  WriteReplay(out, r);
  std::istringstream in(out.str());
  const Replay back = ParseReplay(in);
  EXPECT_EQ(back.title, r.title);
  EXPECT_EQ(back.keyAssigns, r.keyAssigns);
  EXPECT_EQ(back.ticks, r.ticks);
  EXPECT_EQ(back.events, r.events);
}

}  // namespace
}  // namespace vortan::replay
