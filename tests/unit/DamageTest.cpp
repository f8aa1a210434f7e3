#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "platform/sdl/TtfFontRenderer.h"
#include "platform/sdl/VirtualKeys.h"
#include "support/Autopilot.h"

namespace vortan {
namespace {

using game::GameState;
using platform::TRect;

// Two games played side by side with the same keys: one draws and shows only what changed, the
// other draws every frame whole, as the yardstick. The game keeps its state in two globals, so
// each game's are put in place for its turn.
class SideBySide : public ::testing::Test {
 protected:
  struct Game {
    platform::TtfFontRenderer font;  // blended text: drawn twice over itself, it would show
    GameHarness h{/*shown=*/true, &font};
    Autopilot pilot{h};
    game::TGameState state;
  };

  SideBySide() {
    damaged_ = Make();
    whole_ = Make();
    whole_->h.Form().DXDraw1.WholeFrames = true;
  }
  ~SideBySide() override { game::Form1 = nullptr; }

  // Runs f on each game in turn, then compares what both have drawn.
  template <class F>
  void Both(F f) {
    for (Game* g : {damaged_.get(), whole_.get()}) {
      game::GameState = g->state;
      game::Form1 = &g->h.Form();
      f(*g);
      g->state = game::GameState;
    }
    ++steps_;
    ExpectSameFrame();
  }

  void Tick() {
    Both([](Game& g) {
      g.pilot.Decide();
      g.h.TickAt60(1);
    });
  }

  // Flies until the plane has stopped or is gone; true on landing.
  bool FlyMission() {
    for (int i = 0; i < 60 * 60 * 5 && !HasFailure(); ++i) {
      Tick();
      if (damaged_->state.Landed) return true;
      if (game::Form1 = &damaged_->h.Form(); !damaged_->h.Plane()) return false;
    }
    return false;
  }

  void ExpectSameFrame() {
    const auto& a = damaged_->h.Form().DXDraw1.Surface().pixels;
    const auto& b = whole_->h.Form().DXDraw1.Surface().pixels;
    if (std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0) return;
    std::size_t i = 0;
    while (a[i] == b[i]) ++i;
    const auto w = static_cast<std::size_t>(platform::kSurfaceWidth);
    ADD_FAILURE() << "step " << steps_ << " of mission " << damaged_->state.MissionNumber
                  << ": first differing pixel at (" << i % w << ", " << i / w << ")";
  }

  // The rectangles the damaged game sent with its last frame, in pixels.
  long long SentPixels() const {
    long long n = 0;
    for (const TRect& r : damaged_->h.screen.changed) n += r.Area();
    return n;
  }

  std::unique_ptr<Game> damaged_;
  std::unique_ptr<Game> whole_;
  int steps_ = 0;

 private:
  static std::unique_ptr<Game> Make() {
    auto g = std::make_unique<Game>();  // the harness starts from a fresh state
    g->state = game::GameState;
    return g;
  }
};

TEST_F(SideBySide, FiveMissionsDrawTheSameFrameAtEveryTick) {
  Both([](Game& g) { g.h.Start(); });
  for (int mission = 1; mission <= 5; ++mission) {
    ASSERT_TRUE(FlyMission()) << "crashed or stalled in mission " << mission;
    Tick();  // "Mission completed" comes up
    Both([](Game& g) { g.h.Key(platform::VK_RETURN); });
    if (HasFailure()) return;
  }
  ASSERT_TRUE(damaged_->state.AllMissionsCompleted);
  Both([](Game& g) { g.h.Key(platform::VK_RETURN); });
  Tick();
  Tick();
  EXPECT_EQ(damaged_->h.HudTexts().front(), "ALL Missions completed");
}

TEST_F(SideBySide, TheMenuAPauseAndALostScreenDrawTheSameFrames) {
  Both([](Game& g) { g.h.Start(); });
  for (int i = 0; i < 300; ++i) Tick();
  // Back to the menu mid-flight, then a new run from its Start.
  Both([](Game& g) { g.h.Key(platform::VK_ESCAPE); });
  Both([](Game& g) { g.h.Start(); });
  for (int i = 0; i < 100; ++i) Tick();
  Both([](Game& g) { g.h.Key(platform::VK_PAUSE); });
  Both([](Game& g) { g.h.Key(platform::VK_PAUSE); });
  Tick();
  Both([](Game& g) { g.h.screen.lost = true; });
  Tick();
  EXPECT_EQ(SentPixels(), platform::kSurfaceWidth * platform::kSurfaceHeight)
      << "a restored screen is shown whole";
  for (int i = 0; i < 100; ++i) Tick();
  EXPECT_TRUE(FlyMission());
}

TEST_F(SideBySide, PlaySendsOnlyAFewSmallRectangles) {
  Both([](Game& g) { g.h.Start(); });
  Tick();
  EXPECT_EQ(SentPixels(), platform::kSurfaceWidth * platform::kSurfaceHeight)
      << "the first frame after the menu is shown whole";
  for (int i = 0; i < 60; ++i) Tick();
  // The plane's old and new place, a propeller's turn, a bomb or two.
  EXPECT_GT(SentPixels(), 0);
  EXPECT_LT(SentPixels(), 30'000);
}

}  // namespace
}  // namespace vortan
