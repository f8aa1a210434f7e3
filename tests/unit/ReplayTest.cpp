/*
 * Plays recorded games back and compares them tick by tick with recorded digests, then tests the
 * replay text format on its own. A committed case loads its .replay file, has Check play it
 * through a Player against the matching .expected file, and looks at the final game only if the
 * report is empty. CheckFixture records a short replay in memory, so its tests can alter the
 * digests and read what Check reports. The remaining tests call the parser, the writer, the
 * escaping and the Player directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "support/Replay.h"

namespace vortan::replay {
namespace {

using game::GameState;

// The extension brings its own dot: "pad-flight" with ".expected" gives "/pad-flight.expected"
// under the replay folder.
std::string Path(const std::string& name, const char* extension) {
  return std::string(VORTAN_REPLAY_DIR) + "/" + name + extension;
}

Replay Load(const std::string& name) {
  std::ifstream in(Path(name, ".replay"));
  // ASSERT_TRUE cannot stand here, since it returns without a value and this function must return
  // a Replay. A file that does not open is therefore recorded as a failure and parsing still runs.
  EXPECT_TRUE(in) << Path(name, ".replay");
  return ParseReplay(in);
}

// Each committed replay, and how its game must end: a replay that no longer shows what it was
// made to show fails here even after it has been recorded again.
struct ReplayCase {
  // Serves as the stem of both file names and, with its hyphens replaced, as the test's name.
  const char* name;
  std::function<void(GameHarness&)> ending;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReplayCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ReplayCase& c, std::ostream* os) {
  *os << c.name;
}

class CommittedReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(CommittedReplay, ShowsAndPlaysWhatWasRecordedTickByTick) {
  const ReplayCase& c = GetParam();
  const Replay replay = Load(c.name);
  std::ifstream expected(Path(c.name, ".expected"));
  ASSERT_TRUE(expected) << Path(c.name, ".expected");
  // Declared here and passed in, so that the game Check has played is still there for the ending
  // to inspect.
  Player player;
  const std::string report = Check(replay, expected, player);
  EXPECT_EQ(report, "") << c.name;
  // After a difference the game has left its recorded course, so the ending's failures would only
  // hide the first cause.
  if (report.empty()) c.ending(player.Harness());
}

INSTANTIATE_TEST_SUITE_P(Replays, CommittedReplay,
                         ::testing::Values(ReplayCase{"five-missions",
                                                      [](GameHarness& h) {
                                                        EXPECT_TRUE(GameState.AllMissionsCompleted);
                                                        EXPECT_EQ(h.HudTexts().front(),
                                                                  "ALL Missions completed");
                                                        EXPECT_TRUE(h.Form().DXTimer1.Enabled());
                                                      }},
                                           ReplayCase{"crash-then-enter",
                                                      [](GameHarness& h) {
                                                        EXPECT_EQ(GameState.MissionNumber, 1);
                                                        // Mission 1 with a plane in it, although the
                                                        // explosion has sounded, means a new game began
                                                        // after the crash.
                                                        EXPECT_NE(h.Plane(), nullptr);
                                                        EXPECT_EQ(h.Starts("biplanexpl"), 1);
                                                      }},
                                           ReplayCase{
                                               "escape-then-start",
                                               [](GameHarness& h) {
                                                 EXPECT_EQ(GameState.MissionNumber, 1);
                                                 // A start after leaving must not put a second plane
                                                 // beside the first.
                                                 EXPECT_EQ(h.All<game::TPlayerSprite>().size(), 1u);
                                                 EXPECT_FALSE(h.Form().Image321.Visible());
                                               }},
                                           ReplayCase{"pause-and-resume",
                                                      [](GameHarness& h) {
                                                        EXPECT_EQ(GameState.MissionNumber, 2);
                                                        EXPECT_TRUE(h.Form().DXTimer1.Enabled());
                                                      }},
                                           ReplayCase{"bombs-into-next-mission",
                                                      [](GameHarness& h) {
                                                        // Bombs of the first start blasted targets
                                                        // of the second.
                                                        EXPECT_LT(h.StandingTargets().size(), 10u);
                                                        // A start places ten targets. With fewer standing
                                                        // and no release counted in this mission, the
                                                        // missing ones must have been hit by bombs dropped
                                                        // before it.
                                                        EXPECT_EQ(GameState.BombsReleased, 0);
                                                      }},
                                           ReplayCase{"menu-hover",
                                                      [](GameHarness& h) {
                                                        EXPECT_TRUE(h.terminated);
                                                        EXPECT_EQ(GameState.InGame, false);
                                                      }},
                                           ReplayCase{"pad-flight",
                                                      [](GameHarness& h) {
                                                        // The count is read after the game is over, as
                                                        // InGame below is false, so leaving the game must
                                                        // not clear it.
                                                        EXPECT_GT(GameState.BombsReleased, 1);
                                                        EXPECT_TRUE(h.Form().Image321.Visible());
                                                        EXPECT_FALSE(GameState.InGame);
                                                      }}),
                         [](const auto& row) {
                           // Test names may hold only letters, digits and underscores, so
                           // "five-missions" becomes "five_missions"; with the hyphen GoogleTest
                           // would refuse the name.
                           std::string n = row.param.name;
                           for (char& ch : n)
                             if (ch == '-') ch = '_';
                           return n;
                         });

// A small replay of the real game, its digests recorded here, then one field changed.
struct CheckFixture : ::testing::Test {
  Replay replay;
  // The digest text that matches the replay; tests change a copy of it and leave this one whole.
  std::string recorded;
  void SetUp() override {
    // The click at tick 3 starts the game, and key 37 (Left) is held from tick 10 to tick 20. The
    // other ticks pass without input, up to tick 40.
    std::istringstream in("# start and fly\nticks 40\n3 click 400 150\n10 down 37\n20 up 37\n");
    replay = ParseReplay(in);
    std::ostringstream out;
    // Recording afresh for each test means that a change to the game cannot make these digests
    // stale; only the committed replays guard against that.
    Record(replay, out);
    recorded = out.str();
  }
  std::string CheckAgainst(const std::string& expected) {
    std::istringstream in(expected);
    return Check(replay, in);
  }
};

TEST_F(CheckFixture, TheRecordedDigestsMatchAndTheFileIsDeltaEncoded) {
  EXPECT_EQ(CheckAgainst(recorded), "");
  // Tick 2 under the menu shows the same frame as tick 1: it writes no line.
  EXPECT_NE(recorded.find("\n1 "), std::string::npos);
  // The newline and the space pin down the whole number: "\n2 " matches neither tick 12 nor tick
  // 20.
  EXPECT_EQ(recorded.find("\n2 "), std::string::npos);
  EXPECT_NE(recorded.find("\n3 "), std::string::npos);
}

TEST_F(CheckFixture, AChangedFieldIsNamedAtTheFirstTickThatDiffers) {
  // Tick 12's line: the plane has flown further with Left held. Alter its X there.
  const auto at = recorded.find("\n12 ");
  ASSERT_NE(at, std::string::npos);
  // The search starts one past the newline found above, or it would find that same newline again.
  const auto lineEnd = recorded.find('\n', at + 1);
  std::string line = recorded.substr(at + 1, lineEnd - at - 1);
  const auto x = line.find(".x=");
  ASSERT_NE(x, std::string::npos) << line;
  const auto xEnd = line.find(' ', x);
  // Skips the three characters of ".x=" and stops before the next space. If x were the last field,
  // xEnd would be npos, and the oversized length is cut to the end of the line.
  const std::string actualX = line.substr(x + 3, xEnd - x - 3);
  line.replace(x + 3, xEnd - x - 3, "999");
  std::string altered = recorded;
  altered.replace(at + 1, lineEnd - at - 1, line);
  const std::string report = CheckAgainst(altered);
  EXPECT_NE(report.find("first difference at tick 12:"), std::string::npos) << report;
  // The altered text is the expected side, so 999 must appear there and the value cut out above
  // must come back as the actual one.
  EXPECT_NE(report.find("(TPlayerSprite) x: expected '999', actual '" + actualX + "'"),
            std::string::npos)
      << report;
}

TEST_F(CheckFixture, ASoundCallOrAFrameThatDiffersIsReportedAndSoIsAMissingOrSurplusTick) {
  std::string noEngine = recorded;
  const auto at = noEngine.find("+biplansound");
  ASSERT_NE(at, std::string::npos);
  // The report must quote the tick's whole list of sound calls, so the untouched "-menumusic" is
  // expected beside the altered call.
  noEngine.replace(at, std::string("+biplansound").size(), "+bombsound");
  EXPECT_NE(CheckAgainst(noEngine).find("sound: expected '-menumusic,+bombsound'"),
            std::string::npos);

  std::string frame = recorded;
  const auto f = frame.rfind("frame=");
  // Overwrites the eight digits after "frame=" in the last frame entry, so the lines before it
  // still match.
  frame.replace(f + 6, 8, "00000000");
  EXPECT_NE(CheckAgainst(frame).find("frame: expected '00000000'"), std::string::npos);

  // The replay has 40 ticks, so a line for tick 41 is one too many.
  EXPECT_NE(CheckAgainst(recorded + "41 frame=1\n").find("past the replay's last tick"),
            std::string::npos);
  EXPECT_NE(CheckAgainst("0 frame=1\n").find("first difference at tick 0"), std::string::npos);
}

struct BadReplay {
  const char* what;
  const char* text;
};

TEST(ReplayFile, ReadsWhatItWritesAndRejectsWhatItCannotRead) {
  // Nine events, each with a different verb. Ticks 2 and 3 hold two events each, which is allowed
  // as long as ticks never go back, and the last event falls on the final tick, 9.
  const std::string text =
      "# title\nticks 9\n1 stall 50\n2 key 27\n2 move 1 2\n3 stick -1 1\n3 hat 10\n"
      "4 jdown 32\n5 jup 1\n6 pad 6\n9 up 40\n";
  std::istringstream in(text);
  const Replay r = ParseReplay(in);
  EXPECT_EQ(r.title, "title");
  EXPECT_EQ(r.ticks, 9);
  ASSERT_EQ(r.events.size(), 9u);
  EXPECT_EQ(r.events[2], (Event{2, Verb::Move, 1, 2}));
  EXPECT_EQ(r.events[3], (Event{3, Verb::Stick, -1, 1}));
  EXPECT_EQ(r.events[4], (Event{3, Verb::Hat, 10}));
  EXPECT_EQ(r.events[5], (Event{4, Verb::ButtonDown, 32}));
  EXPECT_EQ(r.events[6], (Event{5, Verb::ButtonUp, 1}));
  EXPECT_EQ(r.events[7], (Event{6, Verb::Pad, 6}));
  std::ostringstream out;
  WriteReplay(out, r);
  std::istringstream again(out.str());
  const Replay back = ParseReplay(again);
  EXPECT_EQ(back.events, r.events);
  EXPECT_EQ(back.ticks, r.ticks);
  EXPECT_EQ(out.str(), text) << "written as it was read";

  // Each row breaks one rule. Joystick buttons 0 and 33 lie just outside the accepted 1 and 32
  // above, and tick 6 is one past "ticks 5".
  for (const BadReplay& b :
       {BadReplay{"no ticks line", "1 key 27\n"}, BadReplay{"unknown verb", "ticks 5\n1 jump 3\n"},
        BadReplay{"missing coordinate", "ticks 5\n1 click 3\n"},
        BadReplay{"not a number", "ticks 5\n1 key Esc\n"},
        BadReplay{"ticks going back", "ticks 5\n3 key 27\n2 key 27\n"},
        BadReplay{"event past the end", "ticks 5\n6 key 27\n"},
        BadReplay{"no such key", "ticks 5\n1 key 256\n"},
        BadReplay{"a point beyond any window", "ticks 5\n1 move 40000 3\n"},
        BadReplay{"a point beyond any window, down", "ticks 5\n1 click 3 -40000\n"},
        BadReplay{"a stick past its travel", "ticks 5\n1 stick 2 0\n"},
        BadReplay{"a stick on one axis", "ticks 5\n1 stick 1\n"},
        BadReplay{"a hat of five directions", "ticks 5\n1 hat 16\n"},
        BadReplay{"joystick button 0", "ticks 5\n1 jdown 0\n"},
        BadReplay{"joystick button 33", "ticks 5\n1 jup 33\n"},
        BadReplay{"no such pad button", "ticks 5\n1 pad 16\n"},
        BadReplay{"a pad button of two numbers", "ticks 5\n1 pad 1 2\n"},
        BadReplay{"a stall back in time", "ticks 5\n1 stall -3\n"}}) {
    std::istringstream bad(b.text);
    EXPECT_THROW(ParseReplay(bad), std::runtime_error) << b.what;
  }
}

// A stream that cannot go back, as a pipe: the reader takes it whole, then reads its lines.
struct Pipe : std::stringbuf {
  explicit Pipe(const std::string& text) : std::stringbuf(text) {}
  // Returning -1 is how a stream buffer reports a failed seek; tellg and relative seeks come
  // through here, absolute ones through seekpos.
  pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override {
    return pos_type(off_type(-1));
  }
  pos_type seekpos(pos_type, std::ios_base::openmode) override { return pos_type(off_type(-1)); }
};

TEST(ReplayFile, AStreamThatCannotGoBackReadsAsAFileDoes) {
  const std::string recording = "version " + GameVersion() + "\n1 pad 0\n3 stick 1 0\n";
  // The texts cover CRLF, a blank line and a missing final newline; a recording whole and cut off
  // in its last line; an unknown verb; and a comment longer than the 65536 passed to the parser.
  for (const std::string& text :
       {std::string("ticks 4\r\n 2 hat 3\n\n4 jdown 7"), recording, recording + "4 stick 1",
        std::string("ticks 4\n2 hat 3\n3 jump 1\n"),
        std::string("ticks 4\n") + "#" + std::string(70000, 'x')}) {
    // An error string stays empty when nothing is thrown, so the comparison also fails if only one
    // of the two readers refuses the text.
    std::string fromFile, fromPipe;
    Replay a, b;
    try {
      std::istringstream in(text);
      a = ParseReplay(in, 65536);
    } catch (const ReplayError& e) {
      fromFile = e.what();
    }
    Pipe pipe(text);
    std::istream in(&pipe);
    try {
      b = ParseReplay(in, 65536);
    } catch (const ReplayError& e) {
      fromPipe = e.what();
    }
    EXPECT_EQ(fromPipe, fromFile) << text.substr(0, 40);
    EXPECT_EQ(b.events, a.events) << text.substr(0, 40);
    EXPECT_EQ(b.ticks, a.ticks) << text.substr(0, 40);
  }
}

TEST(ReplayFile, FieldValuesSurviveTheirEscaping) {
  for (const std::string v : {"1  :Mission completed", "a_b", "back\\slash", "", "x"}) {
    const std::string e = Escape(v);
    EXPECT_EQ(e.find(' '), std::string::npos) << v;
    // An empty value must still leave something written after its equals sign.
    EXPECT_FALSE(e.empty());
    EXPECT_EQ(Unescape(e), v);
  }
}

TEST(ReplayPlayer, AStallMakesOneLongTickAndThePatternGoesOn) {
  Player p;
  p.Apply({1, Verb::Click, 400, 150});
  std::vector<std::uint32_t> elapsed;
  auto* plane = p.Harness().Plane();
  ASSERT_NE(plane, nullptr);
  // FlightClock is read as differences from here on, so its value at the start does not matter.
  std::int32_t clock = plane->FlightClock;
  for (int i = 0; i < 5; ++i) {
    if (i == 2) p.Apply({0, Verb::Stall, 50, 0});
    p.Step();
    elapsed.push_back(static_cast<std::uint32_t>(plane->FlightClock - clock));
    clock = plane->FlightClock;
  }
  // The stalled third tick lasts 50 in all, not 50 on top of its usual length, and the ticks after
  // it are not shortened to catch up.
  EXPECT_EQ(elapsed, (std::vector<std::uint32_t>{17, 17, 50, 17, 17}));
}

}  // namespace
}  // namespace vortan::replay
