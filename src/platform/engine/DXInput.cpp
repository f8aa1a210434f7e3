/*
 * Turns raw joystick and keyboard readings into one set of abstract input states. Each
 * UpdateStates builds the set afresh: stick axes pass through ScaleAxis and AxisDirection to
 * become directions, switches and buttons map straight to states, and held keys are looked up in
 * the table that SetAssigns decoded. The two devices' sets are kept apart in Joystick and
 * Keyboard, and their union replaces InputStates at the end.
 */
#include "platform/engine/DXInput.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/engine/Error.h"

namespace vortan::platform {

namespace {

constexpr std::size_t kSlotsPerState = 3;
constexpr std::size_t kAssignBytes = kInputStateCount * kSlotsPerState * 4;

std::int32_t LittleEndianInt32(const std::uint8_t* p) {
  // Each byte is widened to unsigned first, so that shifting the top one by 24 cannot overflow a
  // signed int.
  const std::uint32_t u = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) |
                          (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
  return static_cast<std::int32_t>(u);
}

InputState StateAt(int index) {
  return static_cast<InputState>(index);
}

// One raw axis (-32768 to 32767) as the game's axis reading: 0 inside the dead zone, beyond it
// rising to +-range at the end of the travel. The magnitude is rounded up, so that any push
// past the dead zone, however slight, gives a direction.
int ScaleAxis(int raw, int deadZonePercent, int range) {
  const std::int64_t halfTravel = raw < 0 ? 32768 : 32767;
  const std::int64_t dead = std::clamp(deadZonePercent, 0, 100);
  const std::int64_t pushed = std::min<std::int64_t>(std::abs(std::int64_t{raw}), halfTravel);
  // Compared in hundredths to stay in integers. With a dead zone of 50 and a range of 1000, raw
  // 16383 gives 0, 16384 gives 1 and 32767 gives 1000. A dead zone of 100 always returns here,
  // before the division by a span of zero.
  if (pushed * 100 <= halfTravel * dead) return 0;
  const std::int64_t beyond = pushed * 100 - halfTravel * dead;
  const std::int64_t span = halfTravel * (100 - dead);
  const std::int64_t reach = std::max(range, 0);
  const auto magnitude = static_cast<int>((beyond * reach + span - 1) / span);
  return raw < 0 ? -magnitude : magnitude;
}

}  // namespace

TDXInput::TDXInput(KeySource& keys, JoystickSource& joystick, std::span<const std::uint8_t> assigns)
    : keys_(keys), joystick_(joystick) {
  SetAssigns(assigns);
}

void TDXInput::SetAssigns(std::span<const std::uint8_t> assigns) {
  // Checked before anything is copied, so a table of the wrong size leaves the present keys in
  // force.
  if (assigns.size() != kAssignBytes)
    throw PlatformError("Key table holds " + std::to_string(assigns.size()) + " bytes, not " +
                        std::to_string(kAssignBytes));
  for (std::size_t row = 0; row < Keyboard.Assigns.size(); ++row)
    for (std::size_t slot = 0; slot < kSlotsPerState; ++slot)
      Keyboard.Assigns[row][slot] = LittleEndianInt32(&assigns[(row * kSlotsPerState + slot) * 4]);
}

int TDXInput::AxisDirection(int raw) const {
  const int scaled = ScaleAxis(raw, Joystick.DeadZone, Joystick.Range);
  return (scaled > 0) - (scaled < 0);
}

void TDXInput::UpdateStates() {
  TInputStates next;

  // Emptied first, so that losing the focus or the device releases whatever was held.
  Joystick.States = {};
  JoystickReading stick;
  // One retry, as for a device that had to be taken back before it could be read again.
  if (keys_.HasFocus() && (joystick_.Read(stick) || joystick_.Read(stick))) {
    const int x = AxisDirection(stick.x);
    const int y = AxisDirection(stick.y);
    if (x < 0) Joystick.States.Include(InputState::Left);
    if (x > 0) Joystick.States.Include(InputState::Right);
    if (y < 0) Joystick.States.Include(InputState::Up);
    if (y > 0) Joystick.States.Include(InputState::Down);
    if (stick.held.left) Joystick.States.Include(InputState::Left);
    if (stick.held.right) Joystick.States.Include(InputState::Right);
    if (stick.held.up) Joystick.States.Include(InputState::Up);
    if (stick.held.down) Joystick.States.Include(InputState::Down);
    // Bit 0 gives Button1, state 4, and bit 31 gives Button32, state 35, the last one.
    for (int b = 0; b < 32; ++b)
      if (stick.buttons & (std::uint32_t{1} << b))
        Joystick.States.Include(StateAt(static_cast<int>(InputState::Button1) + b));
  }
  next += Joystick.States;

  Keyboard.States = {};
  std::array<std::uint8_t, 256> held{};
  const auto read = [&] {
    // Cleared for each attempt, so a failed read leaves no keys behind for the retry.
    held.fill(0);
    return keys_.ReadKeys(held);
  };
  if (keys_.HasFocus() && (read() || read())) {
    for (int state = 0; state < kInputStateCount; ++state) {
      for (const std::int32_t code : Keyboard.Assigns[static_cast<std::size_t>(state)]) {
        // The range check keeps the index inside the 256-byte table and passes over a slot holding
        // 0. One held key of the three is enough.
        if (code >= 1 && code <= 255 && (held[static_cast<std::size_t>(code)] & 0x80)) {
          Keyboard.States.Include(StateAt(state));
          break;
        }
      }
    }
  }
  next += Keyboard.States;

  // The mouse is never opened and adds nothing.
  InputStates = next;
}

}  // namespace vortan::platform
