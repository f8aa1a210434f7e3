#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>

namespace vortan::platform {

// The abstract input states, in the order of the key table's rows and of the set's bits.
enum class InputState : std::uint8_t {
  Up,
  Down,
  Left,
  Right,
  Button1,
  Button2,
  Button3,
  Button4,
  Button5,
  Button6,
  Button7,
  Button8,
  Button9,
  Button10,
  Button11,
  Button12,
  Button13,
  Button14,
  Button15,
  Button16,
  Button17,
  Button18,
  Button19,
  Button20,
  Button21,
  Button22,
  Button23,
  Button24,
  Button25,
  Button26,
  Button27,
  Button28,
  Button29,
  Button30,
  Button31,
  Button32,
};
inline constexpr int kInputStateCount = 36;

class TInputStates {
 public:
  bool Contains(InputState s) const { return bits_.test(static_cast<std::size_t>(s)); }
  void Include(InputState s) { bits_.set(static_cast<std::size_t>(s)); }
  void Exclude(InputState s) { bits_.reset(static_cast<std::size_t>(s)); }
  TInputStates& operator+=(const TInputStates& other) {
    bits_ |= other.bits_;
    return *this;
  }
  bool Empty() const { return bits_.none(); }
  bool operator==(const TInputStates&) const = default;

 private:
  std::bitset<kInputStateCount> bits_;
};

// The keyboard as Windows virtual-key codes (1 to 255), and whether the game window has the focus.
class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual bool HasFocus() = 0;
  // Marks the held keys in the table (top bit set); false when the keyboard cannot be read.
  virtual bool ReadKeys(std::array<std::uint8_t, 256>& table) = 0;
};

// Directions pressed on a switch rather than pushed on a stick: a hat, a D-pad.
struct HeldDirections {
  bool up = false, down = false, left = false, right = false;
};

struct JoystickReading {
  int x = 0, y = 0, z = 0;    // raw axes, -32768 to 32767, centre 0
  std::uint32_t buttons = 0;  // bit i: button i + 1 is down
  HeldDirections held;
};

// The buttons of a game controller, by their place on the pad: A is the lower face button,
// Back and Start the two small ones in the middle.
enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Other,
};

class JoystickSource {
 public:
  virtual ~JoystickSource() = default;
  // False when no joystick is attached or it cannot be read (it was unplugged).
  virtual bool Read(JoystickReading& reading) = 0;
};

// The input component: joystick and keyboard turned into one set of input states.
class TDXInput {
 public:
  // assigns: the 432-byte key table, 36 rows of 3 little-endian 32-bit virtual-key codes.
  TDXInput(KeySource& keys, JoystickSource& joystick, std::span<const std::uint8_t> assigns);

  struct TKeyboard {
    std::array<std::array<std::int32_t, 3>, kInputStateCount> Assigns{};
    TInputStates States;
  } Keyboard;
  struct TJoystick {
    int DeadZone = 50;  // per cent of the half travel
    int Range = 1000;
    TInputStates States;
  } Joystick;

  TInputStates InputStates;

  // Where a raw axis (-32768 to 32767) pushes the stick as the states have it: -1 (left, up),
  // 0 (inside the dead zone) or 1 (right, down).
  int AxisDirection(int raw) const;

  // Takes another key table (the player chose other keys), of the same 432 bytes.
  void SetAssigns(std::span<const std::uint8_t> assigns);

  // Joystick, keyboard, mouse in that order; the keyboard and the joystick are read only while
  // the game window has the focus. A direction held on the joystick's switch counts as the
  // stick pushed all the way.
  void UpdateStates();

 private:
  KeySource& keys_;
  JoystickSource& joystick_;
};

}  // namespace vortan::platform
