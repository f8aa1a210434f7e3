#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "game/ReplayFile.h"

// Any bytes given to the replay reader either make a replay within the limits or raise a
// ReplayError; a replay it reads, written again, reads back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vortan::replay;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  Replay replay;
  try {
    replay = ParseReplay(in, 1 << 16);
  } catch (const ReplayError&) {
    return 0;
  }
  if (replay.ticks < 0 || replay.ticks > kMaxReplayTicks) __builtin_trap();
  std::ostringstream out;
  WriteReplay(out, replay);
  std::istringstream again(out.str());
  const Replay back = ParseReplay(again, 1 << 20);
  if (back.events != replay.events || back.ticks != replay.ticks ||
      back.keyAssigns != replay.keyAssigns)
    __builtin_trap();
  return 0;
}
