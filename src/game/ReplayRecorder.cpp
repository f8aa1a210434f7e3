#include "game/ReplayRecorder.h"

#include <algorithm>
#include <cstddef>

namespace vortan::replay {

ReplayRecorder::ReplayRecorder(std::ostream& out, platform::KeySource& keys,
                               std::span<const std::uint8_t> keyAssigns)
    : out_(out),
      keys_(keys),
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
  form.DXTimer1.OnTimer = [this, &form](std::uint32_t lagCount) {
    // Ticks before the surface exists draw nothing and move nothing: no part of the run.
    if (!form.DXDraw1.CanDraw()) return form.DXTimer1Timer(lagCount);
    BeginTick(lagCount);
    form.DXTimer1Timer(lagCount);
    EndTick();
  };
}

void ReplayRecorder::Note(const char* verb, int a, int b) {
  pending_.push_back({ticks_ + 1, verb, a, b});
}

void ReplayRecorder::BeginTick(std::uint32_t lagCount) {
  // The timer counts at least 1 however short the wait, so 0 ms is recorded as 1.
  const std::uint32_t ms = lagCount ? lagCount : 1;
  if (ms != kReplayTickPattern[ticks_ % 3]) Note("stall", static_cast<int>(ms));
}

void ReplayRecorder::EndTick() {
  ++ticks_;
  for (const Event& e : pending_) WriteEvent(out_, e);
  pending_.clear();
  out_.flush();
}

bool ReplayRecorder::HasFocus() {
  // Without the focus the game reads no key: as if every key had gone up.
  if (keys_.HasFocus()) return true;
  Held({});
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
    Note(now ? "down" : "up", static_cast<int>(vk));
  }
}

}  // namespace vortan::replay
