/*
 * Checks the path from held keys and joystick readings to the set of input states the game sees. A
 * table of 36 rows, each with three key slots of four bytes, ties keys to states; TDXInput reads
 * it once on construction. Each UpdateStates call then reads both devices afresh, fills
 * Keyboard.States and Joystick.States and joins them in InputStates. The tests set up the fake
 * devices first, call UpdateStates and compare the sets, so a change to a fake shows only after
 * the next update.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/KeyTable.h"
#include "platform/engine/DXInput.h"
#include "platform/engine/Error.h"
#include "platform/engine/KeyCodes.h"
#include "support/Fakes.h"

namespace vortan {
namespace {

using platform::InputState;
using platform::TDXInput;
using platform::TInputStates;
using S = InputState;
using platform::VK_DOWN;
using platform::VK_ESCAPE;
using platform::VK_LEFT;
using platform::VK_PAUSE;
using platform::VK_RETURN;
using platform::VK_RIGHT;
using platform::VK_UP;
constexpr int kF2 = 113;  // the key table's only function key

TInputStates StatesOf(std::initializer_list<InputState> states) {
  TInputStates set;
  for (InputState s : states) set.Include(s);
  return set;
}

std::string Describe(const TInputStates& set) {
  static const char* const kNames[] = {"Up", "Down", "Left", "Right"};
  std::string out;
  for (int i = 0; i < platform::kInputStateCount; ++i) {
    if (!set.Contains(static_cast<InputState>(i))) continue;
    // Relies on the four directions coming first in the enumeration: index 4 is Button1 and index
    // 12 is Button9.
    out += i < 4 ? std::string(kNames[i]) : "Button" + std::to_string(i - 3);
    out += ' ';
  }
  return out.empty() ? "(none)" : out;
}

// The input map as the game window has it, with the game's own key table.
struct InputMapTest : testing::Test {
  FakeKeySource keys;
  FakeJoystick stick;
  // Declared after the two fakes because members are built in that order and destroyed in reverse:
  // the devices have to exist before the input that is given them and outlive it.
  TDXInput input{keys, stick, data::KeyAssigns()};

  TInputStates Update() {
    input.UpdateStates();
    return input.InputStates;
  }
};

TEST(KeyTable, HoldsThe432BytesOfTheAssignments) {
  const auto bytes = data::KeyAssigns();
  // Stops the test on a wrong size, as the slot reads below index the bytes without a check.
  ASSERT_EQ(bytes.size(), 432u);
  const auto slot = [&](int row, int column) {
    // Rows of three slots follow each other, four bytes to a slot, lowest byte first: row 1, slot
    // 2 starts at byte (3 + 2) * 4 = 20.
    const std::size_t at = static_cast<std::size_t>(row * 3 + column) * 4;
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
  };
  const int expected[][3] = {
      // Up, Down, Left, Right: a letter, the arrow, the numeric pad's 8, 2, 4, 6
      {'K', VK_UP, 104},    {'J', VK_DOWN, 98}, {'H', VK_LEFT, 100},
      {'L', VK_RIGHT, 102}, {'Z', ' ', 0},      {'X', VK_RETURN, 0},  // Button1, Button2
  };
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 3; ++column)
      EXPECT_EQ(slot(row, column), expected[row][column]) << "row " << row << " slot " << column;
  const int button9 = static_cast<int>(InputState::Button9);
  EXPECT_EQ(slot(button9, 0), kF2);
  // The four direction rows hold 3 keys each, the first two buttons 2 each and Button9 one: 12 + 4
  // + 1 = 17. Counting the filled slots catches a stray key in a row not compared above.
  int filled = 0;
  for (int row = 0; row < 36; ++row)
    for (int column = 0; column < 3; ++column) filled += slot(row, column) != 0;
  EXPECT_EQ(filled, 17) << "every other slot is empty";
}

// The player's keys take the Down (bomb) and Left (faster) rows whole; every other row stays, and
// none of its keys is free for the player to take.
TEST(KeyTable, ThePlayersKeysFillTheDownAndLeftRowsAndLeaveTheOthers) {
  // Zero is an empty slot. The bomb row has one key here, so its other two slots must become empty
  // rather than keep their defaults.
  const platform::PlayerKeys chosen{{'B', 0, 0}, {0x10, 'V', 0x65}};
  const data::KeyTable table = data::KeyAssigns(chosen);
  const auto defaults = data::KeyAssigns();
  const auto slot = [](std::span<const std::uint8_t> bytes, int row, int column) {
    const std::size_t at = static_cast<std::size_t>(row * 3 + column) * 4;
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
  };
  const int down = static_cast<int>(InputState::Down), left = static_cast<int>(InputState::Left);
  for (int row = 0; row < 36; ++row) {
    for (int column = 0; column < 3; ++column) {
      const int key = slot(table, row, column);
      if (row == down) {
        EXPECT_EQ(key, chosen.bomb[static_cast<std::size_t>(column)]);
      } else if (row == left) {
        EXPECT_EQ(key, chosen.faster[static_cast<std::size_t>(column)]);
      } else {
        EXPECT_EQ(key, slot(defaults, row, column)) << "row " << row;
        // Empty slots hold no key, so there is nothing to ask about. For the others a holder's
        // name has to come back, which marks the key as taken.
        if (key != 0) {
          EXPECT_NE(platform::FixedKeyHolder(key), "") << "row " << row << " key " << key;
        }
      }
    }
  }
  // Default-made player keys must give the same table as no argument at all. The temporary table
  // lives until the end of the full expression, long enough for the comparison.
  EXPECT_TRUE(std::equal(defaults.begin(), defaults.end(),
                         data::KeyAssigns(platform::PlayerKeys{}).begin()));

  // Played: B bombs and the arrow that did no longer does.
  FakeKeySource keys;
  FakeJoystick stick;
  TDXInput input(keys, stick, table);
  keys.held = {'B'};
  input.UpdateStates();
  EXPECT_EQ(Describe(input.InputStates), Describe(StatesOf({S::Down})));
  // All three are default keys of the two replaced rows, so none may give a state any more.
  keys.held = {VK_DOWN, VK_LEFT, 'H'};
  input.UpdateStates();
  EXPECT_EQ(Describe(input.InputStates), "(none)");
}

TEST_F(InputMapTest, TheConstructorReadsTheTableIntoTheAssignments) {
  EXPECT_EQ(input.Keyboard.Assigns[1], (std::array<std::int32_t, 3>{'J', VK_DOWN, 98}));
  // Row 12 is Button9, after four directions and eight buttons; its unused slots read as 0.
  EXPECT_EQ(input.Keyboard.Assigns[12], (std::array<std::int32_t, 3>{kF2, 0, 0}));
}

TEST_F(InputMapTest, HeldKeysGiveTheirStates) {
  // Several keys of one row give its state just once, and keys of different rows add up. The digit
  // '2' in the last case is a different key from the numeric pad's 2, which is code 98.
  const struct {
    std::vector<int> held;
    TInputStates states;
  } cases[] = {
      {{}, {}},
      {{VK_DOWN, VK_LEFT}, StatesOf({S::Down, S::Left})},  // bombs while speeding up
      {{'J'}, StatesOf({S::Down})},
      {{98}, StatesOf({S::Down})},  // numeric pad 2
      {{VK_DOWN}, StatesOf({S::Down})},
      {{'H'}, StatesOf({S::Left})},
      {{100}, StatesOf({S::Left})},  // numeric pad 4
      {{'K', 102}, StatesOf({S::Up, S::Right})},
      {{'J', VK_DOWN, 98}, StatesOf({S::Down})},
      {{'Z'}, StatesOf({S::Button1})},
      {{' '}, StatesOf({S::Button1})},
      {{'X'}, StatesOf({S::Button2})},
      {{VK_RETURN}, StatesOf({S::Button2})},
      {{kF2}, StatesOf({S::Button9})},
      {{'A', VK_ESCAPE, VK_PAUSE, '2'}, {}},  // keys of no row
  };
  for (const auto& c : cases) {
    keys.held = {c.held.begin(), c.held.end()};
    const TInputStates got = Update();
    EXPECT_EQ(got, c.states) << "got " << Describe(got) << "for " << testing::PrintToString(c.held);
    // The joystick adds nothing here, so the keyboard's own set equals the joined one.
    EXPECT_EQ(input.Keyboard.States, c.states);
  }
}

TEST_F(InputMapTest, StatesAreLevelsHeldOnEveryTickAndGoneWhenReleased) {
  keys.held = {VK_DOWN};
  // A held key has to report on each update, not just on the one where it went down.
  for (int tick = 0; tick < 3; ++tick) EXPECT_TRUE(Update().Contains(S::Down)) << tick;
  keys.held.clear();
  EXPECT_TRUE(Update().Empty());
}

TEST_F(InputMapTest, NothingIsReadWhileTheWindowLacksTheFocus) {
  keys.held = {VK_DOWN, VK_LEFT};
  stick.attached = true;
  stick.reading = {32767, 32767, 0, 1, {}};
  keys.focus = false;
  EXPECT_TRUE(Update().Empty());
  EXPECT_TRUE(input.Keyboard.States.Empty());
  EXPECT_TRUE(input.Joystick.States.Empty());
  keys.focus = true;
  // The same keys and stick now count, so the empty sets before were due to the focus alone. Left
  // from the keyboard and Right from the stick stand side by side without cancelling.
  EXPECT_EQ(Update(), StatesOf({S::Down, S::Left, S::Right, S::Button1}));
}

// A keyboard whose reading fails a set number of times in a row.
struct FlakyKeys : FakeKeySource {
  // Reads still to fail; each failed one uses up one, after which the normal fake answers.
  int failures = 0;
  int reads = 0;
  bool ReadKeys(std::array<std::uint8_t, 256>& table) override {
    ++reads;
    if (failures > 0) {
      --failures;
      table[VK_DOWN] = 0x80;  // whatever a failed read left behind must not count
      return false;
    }
    return FakeKeySource::ReadKeys(table);
  }
};

TEST(InputMapFailures, AFailedReadIsRetriedOnceAndThenContributesNothing) {
  FlakyKeys keys;
  FakeJoystick stick;
  TDXInput input(keys, stick, data::KeyAssigns());
  keys.held = {'H'};

  // The first read fails and the second succeeds. Left alone is expected, so the Down key left in
  // the table by the failed read must be gone.
  keys.failures = 1;
  input.UpdateStates();
  EXPECT_EQ(input.InputStates, StatesOf({S::Left})) << "the retry read the keys";

  // Both the read and its retry fail. A third read would succeed and give Left, so the count of 2
  // and the empty set together show that there is just one retry.
  keys.failures = 2;
  keys.reads = 0;
  input.UpdateStates();
  EXPECT_EQ(keys.reads, 2);
  EXPECT_TRUE(input.InputStates.Empty());
}

TEST(InputMapTable, SlotsOutsideOneTo255AreIgnoredAndTheFirstHeldSlotCounts) {
  std::vector<std::uint8_t> table(432, 0);
  const auto put = [&](int row, int slot, std::int32_t code) {
    // Made unsigned first, so that a negative code splits into its four bytes by plain shifts,
    // lowest byte first.
    const auto u = static_cast<std::uint32_t>(code);
    for (int b = 0; b < 4; ++b)
      table[static_cast<std::size_t>((row * 3 + slot) * 4 + b)] =
          static_cast<std::uint8_t>(u >> (8 * b));
  };
  // VK_DOWN is 40, so these two codes are 296 and -216, and the lowest byte of both is 40. Up must
  // therefore stay out of the result.
  put(0, 0, 256 + VK_DOWN);  // would alias the Down arrow if cut to a byte
  put(0, 1, VK_DOWN - 256);  // and so would this
  // An empty slot does not end its row: the key still counts from the second slot here and from
  // the third one in row 2.
  put(1, 0, 0);
  put(1, 1, VK_DOWN);
  put(2, 2, VK_DOWN);
  FakeKeySource keys;
  FakeJoystick stick;
  TDXInput input(keys, stick, table);
  keys.held = {VK_DOWN};
  input.UpdateStates();
  EXPECT_EQ(input.InputStates, StatesOf({S::Down, S::Left}));
}

TEST(InputMapTable, ATableOfAnyOtherSizeIsRefused) {
  const std::vector<std::uint8_t> table(431, 0);
  FakeKeySource keys;
  FakeJoystick stick;
  EXPECT_THROW(TDXInput(keys, stick, table), platform::PlatformError);
}

TEST_F(InputMapTest, TheJoystickGivesDirectionsOnlyPastHalfItsTravel) {
  stick.attached = true;
  // The limits differ by one between the sides because the range runs from -32768 to 32767: left
  // and up start at -16385, right and down at 16384. A positive y means down.
  const struct {
    int x, y;
    TInputStates states;
  } cases[] = {
      {0, 0, {}},
      {-16384, 0, {}},  // exactly half way left: still in the dead zone
      {-16385, 0, StatesOf({S::Left})},
      {-10000, 0, {}},
      {-32768, 0, StatesOf({S::Left})},
      {16383, 0, {}},
      {16384, 0, StatesOf({S::Right})},
      {32767, 0, StatesOf({S::Right})},
      {0, -16385, StatesOf({S::Up})},
      {0, -16000, {}},
      {0, 20000, StatesOf({S::Down})},
      {0, 16383, {}},
      {-30000, 30000, StatesOf({S::Left, S::Down})},
      {20000, -20000, StatesOf({S::Right, S::Up})},
  };
  for (const auto& c : cases) {
    stick.reading = {c.x, c.y, 32767, 0, {}};  // the Z axis gives no state
    const TInputStates got = Update();
    EXPECT_EQ(got, c.states) << "x " << c.x << ", y " << c.y << ": " << Describe(got);
    EXPECT_EQ(input.Joystick.States, c.states);
  }
}

TEST_F(InputMapTest, DirectionsHeldOnASwitchCountAsTheStickPushedAllTheWay) {
  stick.attached = true;
  using H = platform::HeldDirections;
  // A held direction counts whatever the axis says: 10000 alone is within the dead zone, yet Down
  // is given. Left on the switch with x at 30000 gives both Left and Right.
  const struct {
    H held;
    int x, y;
    TInputStates states;
  } cases[] = {
      {{}, 0, 0, {}},
      {{.down = true}, 0, 0, StatesOf({S::Down})},
      {{.left = true}, 0, 0, StatesOf({S::Left})},
      {{.up = true, .right = true}, 0, 0, StatesOf({S::Up, S::Right})},
      {{.down = true, .left = true}, 0, 0, StatesOf({S::Down, S::Left})},
      // The stick and the switch add up; pushed the other way they give both.
      {{.left = true}, 0, 30000, StatesOf({S::Left, S::Down})},
      {{.left = true}, 30000, 0, StatesOf({S::Left, S::Right})},
      {{.down = true}, 0, 10000, StatesOf({S::Down})},
  };
  for (const auto& c : cases) {
    stick.reading = {c.x, c.y, 0, 0, c.held};
    const TInputStates got = Update();
    EXPECT_EQ(got, c.states) << Describe(got);
  }
  keys.focus = false;
  stick.reading.held.down = true;
  EXPECT_TRUE(Update().Empty()) << "not read without the focus";
}

TEST_F(InputMapTest, JoystickButtonsGiveButtonStatesAndJoinTheKeyboardsStates) {
  stick.attached = true;
  // Bit n stands for button n + 1, so bit 8 is Button9 and bit 31 is Button32. The last shift is
  // unsigned because it reaches the top bit.
  stick.reading.buttons = 0b1 | 0b10 | (1u << 8) | (1u << 31);
  keys.held = {'J'};
  EXPECT_EQ(Update(), StatesOf({S::Down, S::Button1, S::Button2, S::Button9, S::Button32}));
  EXPECT_EQ(input.Joystick.States, StatesOf({S::Button1, S::Button2, S::Button9, S::Button32}));
  EXPECT_EQ(input.Keyboard.States, StatesOf({S::Down}));

  // The reading still holds its button bits, so the empty joystick set must come from the stick
  // being gone, and states from the update before must not linger.
  stick.attached = false;  // unplugged
  EXPECT_EQ(Update(), StatesOf({S::Down}));
  EXPECT_TRUE(input.Joystick.States.Empty());
}

}  // namespace
}  // namespace vortan
