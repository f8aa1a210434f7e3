#include "game/ReplayRecorder.h"

namespace vortan::replay {

ReplayRecorder::ReplayRecorder(std::ostream& out, platform::KeySource& keys,
                               std::span<const std::uint8_t> keyAssigns)
    : out_(out), keys_(keys) {
  WriteReplayHeader(out_, "A run recorded by the game",
                    std::vector<std::uint8_t>(keyAssigns.begin(), keyAssigns.end()));
  out_.flush();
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
  Held(read ? table : std::array<std::uint8_t, 256>{});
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
