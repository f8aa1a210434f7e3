/*
 * Turns recorded events back into live input. NextTick takes the events of one tick: joystick
 * events change the stored reading, key downs and ups change the held-key table, and the others go
 * out through the commands or set the tick's length. ReadKeys and Read report that stored state,
 * so NextTick must run before the game reads a tick's input.
 */
#include "game/ReplayFeed.h"

namespace vortan::replay {

bool ApplyToReading(const Event& e, platform::JoystickReading& reading) {
  // Full travel both ways, so that any dead zone short of the whole travel reads the direction.
  const auto axis = [](int direction) {
    return direction < 0 ? -32768 : direction > 0 ? 32767 : 0;
  };
  // Button 1 is bit 0 and button 32 is bit 31. Any other number gives an empty mask, which changes
  // no button and avoids a shift out of range.
  const std::uint32_t bit = e.a >= 1 && e.a <= 32 ? std::uint32_t{1} << (e.a - 1) : 0;
  switch (e.verb) {
    case Verb::Stick:
      reading.x = axis(e.a);
      reading.y = axis(e.b);
      return true;
    case Verb::Hat:
      reading.held = {(e.a & 1) != 0, (e.a & 2) != 0, (e.a & 4) != 0, (e.a & 8) != 0};
      return true;
    case Verb::ButtonDown:
      reading.buttons |= bit;
      return true;
    case Verb::ButtonUp:
      reading.buttons &= ~bit;
      return true;
    default:
      return false;
  }
}

bool ReplayFeed::NextTick() {
  if (Over()) return false;
  std::uint32_t ms = kReplayTickPattern[tick_ % 3];
  const auto& events = replay_.events;
  // tick_ counts finished ticks from 0 and events count from 1, so the first call takes the events
  // of tick 1.
  for (; next_ < events.size() && events[next_].tick == tick_ + 1; ++next_) {
    const Event& e = events[next_];
    // A negative code becomes a huge value here, so the one size test below rejects it too.
    const auto vk = static_cast<std::size_t>(e.a);
    if (ApplyToReading(e, joystick_)) continue;
    switch (e.verb) {
      case Verb::Down:
      case Verb::Up:
        if (vk < held_.size()) held_[vk] = e.verb == Verb::Down ? 0x80 : 0;
        break;
      case Verb::Key:
        if (commands.key) commands.key(e.a);
        break;
      case Verb::Move:
        if (commands.move) commands.move(e.a, e.b);
        break;
      case Verb::Click:
        if (commands.click) commands.click(e.a, e.b);
        break;
      case Verb::Pad:
        if (commands.padButton) commands.padButton(static_cast<platform::PadButton>(e.a));
        break;
      case Verb::Stall:
        if (e.a > 0) ms = static_cast<std::uint32_t>(e.a);
        break;
      default:
        break;
    }
  }
  ++tick_;
  now_ += ms;
  return true;
}

bool ReplayFeed::ReadKeys(std::array<std::uint8_t, 256>& table) {
  for (std::size_t vk = 0; vk < table.size(); ++vk) table[vk] |= held_[vk];
  return true;
}

bool ReplayFeed::Read(platform::JoystickReading& reading) {
  reading = joystick_;
  return true;
}

}  // namespace vortan::replay
