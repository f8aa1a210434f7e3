#include "game/ReplayFeed.h"

namespace vortan::replay {

bool ReplayFeed::NextTick() {
  if (Over()) return false;
  std::uint32_t ms = kReplayTickPattern[tick_ % 3];
  const auto& events = replay_.events;
  for (; next_ < events.size() && events[next_].tick == tick_ + 1; ++next_) {
    const Event& e = events[next_];
    const auto vk = static_cast<std::size_t>(e.a);
    if ((e.verb == "down" || e.verb == "up") && vk < held_.size())
      held_[vk] = e.verb == "down" ? 0x80 : 0;
    else if (e.verb == "key" && commands.key)
      commands.key(e.a);
    else if (e.verb == "move" && commands.move)
      commands.move(e.a, e.b);
    else if (e.verb == "click" && commands.click)
      commands.click(e.a, e.b);
    else if (e.verb == "stall" && e.a > 0)
      ms = static_cast<std::uint32_t>(e.a);
  }
  ++tick_;
  now_ += ms;
  return true;
}

bool ReplayFeed::ReadKeys(std::array<std::uint8_t, 256>& table) {
  for (std::size_t vk = 0; vk < table.size(); ++vk) table[vk] |= held_[vk];
  return true;
}

}  // namespace vortan::replay
