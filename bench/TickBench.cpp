#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/engine/KeyCodes.h"
#include "platform/sdl/TtfFontRenderer.h"
#include "support/GameHarness.h"

namespace vortan {
namespace {

// Mission 5 with its 50 targets standing and the plane high above them.
struct MissionFive {
  platform::TtfFontRenderer font;  // the HUD as the game draws it
  GameHarness h{/*shown=*/true, &font};
  MissionFive() {
    h.Start();
    for (int mission = 1; mission < 5; ++mission) {
      game::GameState.Landed = true;
      game::GameState.NextMissionAllowed = true;
      h.Key(platform::VK_RETURN);
    }
  }
  void HoldPlaneInPlace() {
    auto* plane = h.Plane();
    plane->X = 600;
    plane->Y = 45;
    game::GameState.TurnPending = false;
  }
};

// One frame without the presentation: input, MoveAll, RemoveKilled, Fill, DrawAll, HUD. The
// plane is put back each time, so every frame redraws its old and new place and its propeller.
void TickMissionFive(benchmark::State& state, bool whole) {
  MissionFive m;
  m.h.Form().DXDraw1.WholeFrames = whole;
  if (m.h.StandingTargets().size() != 50) state.SkipWithError("mission 5 is not set up");
  for (auto _ : state) {
    m.HoldPlaneInPlace();
    m.h.Tick(17);
  }
}
// Every frame drawn whole.
void BM_TickMissionFive(benchmark::State& state) {
  TickMissionFive(state, true);
}
BENCHMARK(BM_TickMissionFive);
// Only the changed rectangles drawn, as the game does.
void BM_TickMissionFiveDamaged(benchmark::State& state) {
  TickMissionFive(state, false);
}
BENCHMARK(BM_TickMissionFiveDamaged);

// The yardstick: one copy of a whole back buffer.
void BM_MemcpyBackBuffer(benchmark::State& state) {
  std::vector<std::uint32_t> from(platform::kSurfaceWidth * platform::kSurfaceHeight, 1);
  std::vector<std::uint32_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyBackBuffer);

}  // namespace
}  // namespace vortan
