#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/ReplayFile.h"
#include "support/GameHarness.h"

namespace vortan::screens {
class MenuOverlay;
}

namespace vortan::replay {

// What a player could see or hear after one tick, field by field: the back buffer's hash, every
// sprite's class, picture, X, Y, cell and Killed (by the order in which sprites came into being),
// GameState, the timer, the menu, the HUD texts and the sound calls made since the previous tick.
using Digest = std::map<std::string, std::string>;

// The real main window and its menu, headless, fed by a replay at 17, 17, 16 ms per tick.
class Player {
 public:
  // keyAssigns: the key table the run was recorded with; empty, the game's own. keys, clock,
  // joystick: where the game reads its keys, its time and its joystick instead of the
  // harness's own.
  explicit Player(std::span<const std::uint8_t> keyAssigns = {},
                  platform::KeySource* keys = nullptr, platform::Clock* clock = nullptr,
                  platform::JoystickSource* joystick = nullptr);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  GameHarness& Harness() { return h_; }

  // Applies one event now (before the coming tick).
  void Apply(const Event& e);
  // Runs the next tick and returns its number (the first is 1).
  int Step();
  // The digest of the state now.
  Digest Snapshot();

  // Runs a whole replay; after tick 0 (the state before any input) and after every tick, hands
  // the tick's number and digest to the callback; stops early when it returns false.
  void Run(const Replay& replay, const std::function<bool(int, const Digest&)>& each);

 private:
  std::string SpriteId(const void* sprite);

  GameHarness h_;
  std::unique_ptr<screens::MenuOverlay> menu_;
  int tick_ = 0;
  std::uint32_t stall_ = 0;
  bool presentedThisTick_ = false;
  bool menuChanged_ = true;
  std::string menuHash_;
  std::size_t soundCallsSeen_ = 0;
  std::map<const void*, int> ids_;
  std::vector<const void*> order_;  // the sprites of the previous digest, in creation order
  int nextId_ = 1;
};

// The expected digests, one line per tick on which something changed: the tick's number and the
// fields that changed (key=value), or went away (-key; -N.* for all fields of sprite N).
class DeltaWriter {
 public:
  explicit DeltaWriter(std::ostream& out) : out_(out) {}
  void Write(int tick, const Digest& d);

 private:
  std::ostream& out_;
  Digest last_;
};

class DeltaReader {
 public:
  explicit DeltaReader(std::istream& in) : in_(in) {}
  // The digest as it stands at the tick; ticks must be asked for in rising order.
  const Digest& At(int tick);
  // Whether lines for later ticks are left.
  bool More();

 private:
  bool ReadLine();
  std::istream& in_;
  Digest current_;
  std::optional<std::pair<int, std::string>> pending_;
  int lineNumber_ = 0;
};

// Runs the replay against the expected digests. Empty when every tick matches; otherwise names
// the first tick that differs and each field that differs there, expected against actual.
std::string Check(const Replay& replay, std::istream& expected);
// The same on a fresh player of the caller's, which can then be asked how the game ended.
std::string Check(const Replay& replay, std::istream& expected, Player& player);
// Writes the expected digests of a replay.
void Record(const Replay& replay, std::ostream& out);

// Value of a field as written in the files: no spaces, so that a line splits on them.
std::string Escape(const std::string& value);
std::string Unescape(const std::string& value);

}  // namespace vortan::replay
