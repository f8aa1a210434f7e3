#include "game/ReplayRecorder.h"

#include <algorithm>
#include <cstddef>

namespace vortan::replay {

ReplayRecorder::ReplayRecorder(std::ostream& out, platform::KeySource& keys,
                               platform::JoystickSource& joystick,
                               std::span<const std::uint8_t> keyAssigns)
    : out_(out),
      keys_(keys),
      joystick_(joystick),
      recordedAssigns_(keyAssigns.begin(), keyAssigns.end()),
      assigns_(recordedAssigns_) {
  WriteReplayHeader(out_, "A run recorded by the game", recordedAssigns_);
  out_.flush();
}

namespace {

constexpr std::size_t kSlots = 3;
constexpr std::size_t kRowBytes = kSlots * 4;

// The virtual key in a table's row and slot (little-endian, 0 for none, or out of the table's
// reach).
std::size_t KeyAt(const std::vector<std::uint8_t>& table, std::size_t row, std::size_t slot) {
  const std::size_t at = row * kRowBytes + slot * 4;
  std::uint32_t code = 0;
  for (std::size_t b = 0; b < 4; ++b) code |= static_cast<std::uint32_t>(table[at + b]) << (8 * b);
  return code < 256 ? code : 0;
}

}  // namespace

void ReplayRecorder::KeysChanged(std::span<const std::uint8_t> keyAssigns) {
  assigns_.assign(keyAssigns.begin(), keyAssigns.end());
  changedRows_.clear();
  if (assigns_.size() != recordedAssigns_.size()) return;
  for (std::size_t row = 0; row < assigns_.size() / kRowBytes; ++row)
    if (!std::equal(assigns_.begin() + row * kRowBytes, assigns_.begin() + (row + 1) * kRowBytes,
                    recordedAssigns_.begin() + row * kRowBytes))
      changedRows_.push_back(row);
}

std::array<std::uint8_t, 256> ReplayRecorder::AsRecorded(
    const std::array<std::uint8_t, 256>& table) const {
  if (changedRows_.empty()) return table;
  // The keys of the rows that differ say nothing of their own; only their actions count.
  std::array<std::uint8_t, 256> recorded = table;
  for (const std::size_t row : changedRows_) {
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
      recorded[KeyAt(assigns_, row, slot)] = 0;
      recorded[KeyAt(recordedAssigns_, row, slot)] = 0;
    }
  }
  for (const std::size_t row : changedRows_) {
    bool pressed = false;
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
      const std::size_t vk = KeyAt(assigns_, row, slot);
      pressed = pressed || (vk && (table[vk] & 0x80));
    }
    for (std::size_t slot = 0; pressed && slot < kSlots; ++slot) {
      if (const std::size_t vk = KeyAt(recordedAssigns_, row, slot)) {
        recorded[vk] = 0x80;
        break;
      }
    }
  }
  recorded[0] = 0;
  return recorded;
}

ReplayRecorder::~ReplayRecorder() {
  WriteEnding(out_);
  out_.flush();
}

void ReplayRecorder::WriteEnding(std::ostream& out) const {
  for (const Event& e : pending_) WriteEvent(out, e);
  out << "ticks " << ticks_ + (pending_.empty() ? 0 : 1) << '\n';
}

void ReplayRecorder::Attach(game::TForm1& form) {
  input_ = &form.DXInput1;
  form.DXTimer1.OnTimer = [this, &form](std::uint32_t lagCount) {
    // Ticks before the surface exists draw nothing and move nothing: no part of the run.
    if (!form.DXDraw1.CanDraw()) return form.DXTimer1Timer(lagCount);
    BeginTick(lagCount);
    form.DXTimer1Timer(lagCount);
    EndTick();
  };
}

void ReplayRecorder::Note(Verb verb, int a, int b) {
  pending_.emplace_back(ticks_ + 1, verb, a, b);
}

void ReplayRecorder::BeginTick(std::uint32_t lagCount) {
  // The timer counts at least 1 however short the wait, so 0 ms is recorded as 1.
  const std::uint32_t ms = lagCount ? lagCount : 1;
  if (ms != kReplayTickPattern[ticks_ % 3]) Note(Verb::Stall, static_cast<int>(ms));
}

void ReplayRecorder::EndTick() {
  ++ticks_;
  for (const Event& e : pending_) WriteEvent(out_, e);
  pending_.clear();
  out_.flush();
}

bool ReplayRecorder::HasFocus() {
  // Without the focus the game reads no key and no joystick: as if all had been let go.
  if (keys_.HasFocus()) return true;
  Held(std::array<std::uint8_t, 256>{});
  Held(platform::JoystickReading{});
  return false;
}

bool ReplayRecorder::ReadKeys(std::array<std::uint8_t, 256>& table) {
  const bool read = keys_.ReadKeys(table);
  Held(read ? AsRecorded(table) : std::array<std::uint8_t, 256>{});
  return read;
}

void ReplayRecorder::Held(const std::array<std::uint8_t, 256>& table) {
  for (std::size_t vk = 1; vk < table.size(); ++vk) {
    const std::uint8_t now = table[vk] & 0x80;
    if (now == held_[vk]) continue;
    held_[vk] = now;
    Note(now ? Verb::Down : Verb::Up, static_cast<int>(vk));
  }
}

bool ReplayRecorder::Read(platform::JoystickReading& reading) {
  const bool read = joystick_.Read(reading);
  Held(read ? reading : platform::JoystickReading{});
  return read;
}

void ReplayRecorder::Held(const platform::JoystickReading& reading) {
  // The form reads once as it is made, before it is attached: its first tick reads again.
  if (!input_) return;
  const int x = input_->AxisDirection(reading.x);
  const int y = input_->AxisDirection(reading.y);
  if (x != stick_.x || y != stick_.y) {
    stick_.x = x;
    stick_.y = y;
    Note(Verb::Stick, x, y);
  }
  const auto hat = [](const platform::HeldDirections& held) {
    return (held.up ? 1 : 0) | (held.down ? 2 : 0) | (held.left ? 4 : 0) | (held.right ? 8 : 0);
  };
  if (hat(reading.held) != hat(stick_.held)) {
    stick_.held = reading.held;
    Note(Verb::Hat, hat(reading.held));
  }
  for (int button = 1; button <= 32; ++button) {
    const std::uint32_t bit = std::uint32_t{1} << (button - 1);
    if ((reading.buttons & bit) == (stick_.buttons & bit)) continue;
    stick_.buttons ^= bit;
    Note(reading.buttons & bit ? Verb::ButtonDown : Verb::ButtonUp, button);
  }
}

}  // namespace vortan::replay
