#pragma once

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vortan::replay {

// One input of a recorded game, given before the numbered tick:
//   down VK / up VK   a key goes down or up (the flying keys, read by the input map)
//   key VK            a key press that reaches the window's key handler (Esc, Enter, Pause)
//   move X Y          the mouse moves over the window (the menu's hover)
//   click X Y         a mouse button goes down over the window (the menu's Start and Exit)
//   stall MS          the loop stalls: this tick comes MS milliseconds after the previous one
//   stick X Y         the joystick's stick as the input map reads it: -1 (left, up), 0 (inside
//                     its dead zone) or 1 (right, down) on each axis
//   hat H             the directions held on the joystick's hat or D-pad: 1 up, 2 down, 4 left,
//                     8 right, added
//   jdown N / jup N   the joystick's button N (1 to 32) goes down or up
//   pad B             a game controller's button press that reaches the game window (its Start
//                     and Back, and A and the D-pad on the menu), by its place: 0 A, 1 B, 2 X,
//                     3 Y, 4 Back, 5 Guide, 6 Start, 7 left stick, 8 right stick, 9 left
//                     shoulder, 10 right shoulder, 11 to 14 the D-pad's up, down, left, right,
//                     15 any other
enum class Verb : std::uint8_t {
  Down,
  Up,
  Key,
  Move,
  Click,
  Stall,
  Stick,
  Hat,
  ButtonDown,
  ButtonUp,
  Pad,
};

// Small, as a hostile file of short lines may hold fourteen million of them: the numbers are
// sized to what the game gives (a tick within a day of play, a key, a place in the picture, a
// stall's milliseconds), and the reader refuses any beyond.
struct Event {
  Event() = default;
  constexpr Event(int at, Verb what, int first = 0, int second = 0)
      : tick(at), a(first), b(static_cast<std::int16_t>(second)), verb(what) {}
  std::int32_t tick = 0;
  std::int32_t a = 0;
  std::int16_t b = 0;  // the second number of move, click and stick
  Verb verb = Verb::Down;
  bool operator==(const Event&) const = default;
};

// The verb as the file spells it.
std::string_view VerbName(Verb verb);
// Whether the verb takes two numbers.
bool TakesTwo(Verb verb);

// A replay is pure input: the number of ticks to run and the events, in order of their ticks.
// A player's recording also names the game's version and carries the key table it was played
// with, so that it plays back the same whatever keys the one who watches it has chosen.
struct Replay {
  std::string title;                     // the first comment line, what the replay shows
  std::string version;                   // empty in the tests' own replays
  std::vector<std::uint8_t> keyAssigns;  // empty: the game's own table
  int ticks = 0;
  std::vector<Event> events;
};

// Why a file could not be read, for the message a player sees.
enum class ReplayProblem { Damaged, CutShort, TooLarge, OtherVersion };

struct ReplayError : std::runtime_error {
  ReplayError(ReplayProblem kind, const std::string& detail)
      : std::runtime_error(detail), problem(kind) {}
  ReplayProblem problem;
};

// Beyond these a file is refused rather than read: a day of play at 60 ticks a second, and
// room for a stall line on every one of its ticks. Read, a file at the limit costs less than its
// size again: the shortest line that holds an event takes 7 bytes, its event 12.
inline constexpr int kMaxReplayTicks = 24 * 60 * 60 * 60;
inline constexpr std::size_t kMaxReplayBytes = 96u << 20;
// The milliseconds a player of a replay gives each tick, over and over, unless a stall says
// otherwise: 60 ticks a second.
inline constexpr std::uint32_t kReplayTickPattern[3] = {17, 17, 16};
// The key table's size: 36 rows of three 32-bit codes.
inline constexpr std::size_t kKeyAssignsBytes = 36 * 3 * 4;

// The game's version as its build declares it.
std::string GameVersion();

// Reads and writes the text form:
//   # what it shows
//   version 1.0            (a player's recording)
//   keys 2600000026...     (a player's recording: the key table, two hex digits a byte)
//   ticks 3600             (a player's recording may lack it, or end with it)
//   30 click 400 150
//   31 down 40
// A player's recording is written as it goes, so a last line cut short by a crash is left out.
// Throws ReplayError naming the line on a malformed one. A stream that can go back (a file, a
// string) is read twice, first to count the events, so that they take no more room than they
// need; any other is read into memory first.
Replay ParseReplay(std::istream& in, std::size_t maxBytes = kMaxReplayBytes);
void WriteReplay(std::ostream& out, const Replay& replay);
// The first lines of a player's recording, before any event.
void WriteReplayHeader(std::ostream& out, const std::string& title,
                       const std::vector<std::uint8_t>& keyAssigns);
void WriteEvent(std::ostream& out, const Event& e);

// What a player is told about a file the game cannot play.
std::string PlayerMessage(const ReplayError& error);

}  // namespace vortan::replay
