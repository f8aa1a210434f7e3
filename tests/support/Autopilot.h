#pragma once

#include <functional>
#include <map>

#include "platform/engine/KeyCodes.h"
#include "support/GameHarness.h"

namespace vortan {

// A scripted player that uses only the keys, as a person does, and looks at where the standing
// storeys are, as a person looks at the screen. It bombs the taller of the next two stacks and
// speeds up once nothing is left standing.
class Autopilot {
 public:
  // How the player holds or lets go of the two flying controls.
  struct Controls {
    std::function<void(bool held)> faster;
    std::function<void(bool held)> bomb;
  };

  explicit Autopilot(GameHarness& h, bool bombs = true)
      : Autopilot(
            h,
            {[&h](bool held) { held ? h.Hold(platform::VK_LEFT) : h.Release(platform::VK_LEFT); },
             [&h](bool held) { held ? h.Hold(platform::VK_DOWN) : h.Release(platform::VK_DOWN); }},
            bombs) {}
  Autopilot(GameHarness& h, Controls controls, bool bombs = true)
      : h_(h), controls_(std::move(controls)), bombs_(bombs) {}

  // Sets the controls for the coming tick.
  void Decide() {
    controls_.faster(false);
    controls_.bomb(false);
    auto* plane = h_.Plane();
    if (!plane) return;
    const auto tops = StackTops();
    if (tops.empty()) {
      controls_.faster(true);
      return;
    }
    if (!bombs_) return;
    // Where a bomb released in this tick starts: the plane first flies on 3 pixels.
    const int bombX = static_cast<int>(plane->X) - 3 + kBombOffset;
    for (const auto& [x, top] : tops) {
      const bool below = bombX > x - kBombWidth && bombX < x + kStoreyWidth;
      if (!below) continue;
      const auto next = tops.find(x - kColumnSpacing);
      if (next == tops.end() || top <= next->second) controls_.bomb(true);
      return;
    }
  }

  // Plays until the plane has stopped or crashed, or the tick budget runs out; true on landing.
  bool FlyMission(int maxTicks = 60 * 60 * 5) {
    for (int i = 0; i < maxTicks; ++i) {
      Decide();
      h_.TickAt60(1);
      if (game::GameState.Landed) return true;
      if (!h_.Plane()) return false;
    }
    return false;
  }

 private:
  static constexpr int kBombOffset = 8;
  static constexpr int kBombWidth = 30;
  static constexpr int kStoreyWidth = 62;
  static constexpr int kColumnSpacing = 70;

  // The top of each column that still has a standing storey, by the column's left edge.
  std::map<int, double> StackTops() {
    std::map<int, double> tops;
    for (auto* t : h_.StandingTargets()) {
      const int x = static_cast<int>(t->X);
      auto [it, added] = tops.emplace(x, t->Y);
      if (!added && t->Y < it->second) it->second = t->Y;
    }
    return tops;
  }

  GameHarness& h_;
  Controls controls_;
  bool bombs_;
};

}  // namespace vortan
