// A long run of the whole game: the autopilot flies the missions while random commands (Esc,
// Enter, Pause, Start on the menu, stretches of random Down and Left) and odd tick lengths are
// mixed in. It checks as it goes that the scene is intact and that nothing piles up.
// Usage: vortan_soak [ticks (1000000)] [seed (1)]; exit status 0 when every check held.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "game/PlayerSprite.h"
#include "platform/engine/KeyCodes.h"
#include "support/Autopilot.h"

namespace vortan {
namespace {

// The fixed scene: the sky, the instrument panel, the fuel tank and 29 trees, and the ground.
constexpr int kBackgroundSprites = 32;
// The busiest moments of mission 5 stand well under a hundred sprites; sprites that are never
// removed pass this within a few missions.
constexpr std::size_t kSpriteLimit = 400;
// Copies of sounds that overlap; the pools grow only to that.
constexpr std::size_t kSoundInstanceLimit = 64;
// How often the one-shot sounds run out, in ticks.
constexpr int kSoundLengthTicks = 120;

struct Figures {
  std::uint64_t ticks = 0;
  std::size_t peakSprites = 0;
  std::size_t peakSoundInstances = 0;
  int missionsCompleted = 0;
  int crashes = 0;
  int commands = 0;
};

class Soak {
 public:
  explicit Soak(std::uint32_t seed) : random_(seed), pilot_(h_) { h_.Start(); }

  // False, with the reason printed, as soon as a check fails.
  bool Run(std::uint64_t ticks) {
    for (; figures_.ticks < ticks; ++figures_.ticks) {
      Command();
      Keys();
      h_.Tick(TickLength());
      if (figures_.ticks % kSoundLengthTicks == 0) {
        h_.sound.FinishOneShots();
        h_.sound.calls.clear();  // the fake's record of calls is no part of the game
      }
      Tally();
      if (!Check()) return false;
      if (figures_.ticks % 100000 == 0 && figures_.ticks > 0)
        std::fprintf(stderr, "soak: %llu ticks\n", static_cast<unsigned long long>(figures_.ticks));
    }
    return true;
  }

  const Figures& Result() const { return figures_; }

 private:
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

  // What a restless player does between two frames.
  void Command() {
    auto& form = h_.Form();
    const auto& gs = game::GameState;
    if (form.Image321.Visible()) {
      if (Chance(1.0 / 60)) Do([&] { h_.Start(); });
      return;
    }
    if (!form.DXTimer1.Enabled()) {
      if (Chance(1.0 / 60)) Do([&] { h_.Key(platform::VK_PAUSE); });
      return;
    }
    if (gs.NextMissionAllowed && Chance(1.0 / 90)) Do([&] { h_.Key(platform::VK_RETURN); });
    if (gs.AllMissionsCompleted && Chance(1.0 / 300)) Do([&] { h_.Key(platform::VK_ESCAPE); });
    if (Chance(1.0 / 600)) {
      static constexpr int kKeys[] = {platform::VK_ESCAPE, platform::VK_RETURN, platform::VK_PAUSE};
      Do([&] { h_.Key(kKeys[std::uniform_int_distribution<int>(0, 2)(random_)]); });
    }
    if (Chance(1.0 / 900)) randomKeysLeft_ = std::uniform_int_distribution<int>(30, 600)(random_);
    if (Chance(1.0 / 3000)) handsOffLeft_ = std::uniform_int_distribution<int>(300, 3000)(random_);
  }

  template <class F>
  void Do(F command) {
    command();
    ++figures_.commands;
  }

  // The autopilot flies, except in stretches where Down and Left come and go at random, and in
  // stretches where nobody touches the keys, so that the plane flies into the stacks.
  void Keys() {
    if (handsOffLeft_ > 0) {
      --handsOffLeft_;
      h_.Release(platform::VK_DOWN);
      h_.Release(platform::VK_LEFT);
      return;
    }
    if (randomKeysLeft_ > 0) {
      --randomKeysLeft_;
      if (Chance(0.1)) Toggle(platform::VK_DOWN);
      if (Chance(0.1)) Toggle(platform::VK_LEFT);
      return;
    }
    pilot_.Decide();
  }

  void Toggle(int key) {
    if (h_.keys.held.contains(key))
      h_.Release(key);
    else
      h_.Hold(key);
  }

  // Mostly a 60 Hz display; now and then two ticks in one millisecond, a slow frame, or the
  // loop stalled for two seconds while the window is dragged.
  std::uint32_t TickLength() {
    if (Chance(1.0 / 2000)) return 0;
    if (Chance(1.0 / 20000)) return 2000;
    if (Chance(1.0 / 5000)) return 100;
    return (phase_++ % 3) == 2 ? 16 : 17;
  }

  void Tally() {
    const auto& gs = game::GameState;
    if (gs.Landed && !wasLanded_) ++figures_.missionsCompleted;
    wasLanded_ = gs.Landed;
    figures_.crashes = h_.Starts("biplanexpl");
  }

  bool Check() {
    const auto& sprites = h_.Engine().Sprites();
    int backgrounds = 0;
    int grounds = 0;
    for (const auto* s : sprites) {
      if (dynamic_cast<const platform::TBackgroundSprite*>(s)) ++backgrounds;
      if (dynamic_cast<const game::Ground*>(s)) ++grounds;
    }
    const std::size_t sounds = h_.sound.instances.size();
    figures_.peakSprites = std::max(figures_.peakSprites, sprites.size());
    figures_.peakSoundInstances = std::max(figures_.peakSoundInstances, sounds);
    const int mission = game::GameState.MissionNumber;

    std::string failure;
    if (backgrounds != kBackgroundSprites)
      failure = std::to_string(backgrounds) + " background sprites";
    else if (grounds != 1)
      failure = std::to_string(grounds) + " ground strips";
    else if (sprites.size() > kSpriteLimit)
      failure = std::to_string(sprites.size()) + " sprites";
    else if (sounds > kSoundInstanceLimit)
      failure = std::to_string(sounds) + " sound instances";
    else if (mission < 0 || mission > 5)
      failure = "mission number " + std::to_string(mission);
    if (failure.empty()) return true;
    std::fprintf(stderr, "soak: at tick %llu: %s\n",
                 static_cast<unsigned long long>(figures_.ticks), failure.c_str());
    return false;
  }

  GameHarness h_;
  std::mt19937 random_;
  Autopilot pilot_;
  Figures figures_;
  int randomKeysLeft_ = 0;
  int handsOffLeft_ = 0;
  int phase_ = 0;
  bool wasLanded_ = false;
};

}  // namespace
}  // namespace vortan

int main(int argc, char** argv) {
  const std::uint64_t ticks = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
  const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);

  const auto start = std::chrono::steady_clock::now();
  vortan::Soak soak(seed);
  const bool held = soak.Run(ticks);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;

  const auto& f = soak.Result();
  std::printf(
      "soak: seed %u, %llu ticks in %.1f s; peak %zu sprites, peak %zu sound instances; "
      "%d missions completed, %d crashes, %d commands; %s\n",
      seed, static_cast<unsigned long long>(f.ticks), wall.count(), f.peakSprites,
      f.peakSoundInstances, f.missionsCompleted, f.crashes, f.commands,
      held ? "every check held" : "FAILED");
  return held ? 0 : 1;
}
