/*
 * Checks the sprite engine's rules of order, hit checks and geometry, drawing into a plain pixmap
 * without a window. The engine creates the sprites, advances them in creation order, draws them by
 * depth and keeps killed ones until RemoveKilled. Most of the tests use a sprite that writes each
 * event into one shared log, so that an order is checked by comparing lists of strings. Tables of
 * cases then cover the surface's edges and the stepping of animation cells.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/DXDraw.h"
#include "platform/engine/SpriteEngine.h"
#include "support/CaseNames.h"

namespace vortan::platform {
namespace {

// A sprite that writes what happens to it into a shared log.
struct Probe : TSprite {
  // The log is held by reference and written to even by the destructor, so it must outlive the
  // sprite.
  Probe(TSpriteEngine& e, std::string n, std::vector<std::string>& l)
      : TSprite(e), name(std::move(n)), log(l) {}
  ~Probe() override { log.push_back("destroy " + name); }
  void Advance(std::uint32_t) override {
    // Logged before the hook runs, so that anything the hook causes appears after this entry.
    log.push_back("advance " + name);
    if (onAdvance) onAdvance();
  }
  void Render(Pixmap&, const TRect&) override { log.push_back("draw " + name); }
  void HandleHit(TSprite& other) override {
    // The cast is unchecked: in a test that runs hit checks, every sprite in the engine must be a
    // Probe.
    log.push_back("hit " + name + ">" + static_cast<Probe&>(other).name);
    if (onHit) onHit(static_cast<Probe&>(other));
  }
  std::string name;
  std::vector<std::string>& log;
  std::function<void()> onAdvance;
  std::function<void(Probe&)> onHit;
};

struct EngineFixture : ::testing::Test {
  std::vector<std::string> log;  // outlives the engine: its sprites log their destruction
  TSpriteEngine engine;
  Pixmap surface{kSurfaceWidth, kSurfaceHeight};
  void SetUp() override { engine.SetSurface(&surface); }
  // The engine keeps the sprite; the reference is good only until the sprite is removed.
  Probe& Make(const std::string& name, double x = 0, double y = 0, int w = 10, int h = 10) {
    auto& p = engine.Create<Probe>(name, log);
    p.X = x;
    p.Y = y;
    p.Width = w;
    p.Height = h;
    return p;
  }
  // Empties the log first, so the result holds this one drawing pass and earlier entries are lost.
  std::vector<std::string> Drawn() {
    log.clear();
    engine.DrawAll();
    return log;
  }
};

TEST_F(EngineFixture, NewestOfEqualDepthIsDrawnFirstAndLowerDepthsBeforeThem) {
  Make("a");
  Make("b");
  Make("sky").SetDepth(-25);
  auto& c = Make("c");
  Make("tree").SetDepth(-10);
  c.SetDepth(0);  // the value it has: its place stays
  // What is drawn first lies behind. Depths -25 and -10 come before the three sprites at 0, among
  // which the oldest, a, is drawn last and ends on top.
  EXPECT_EQ(Drawn(),
            (std::vector<std::string>{"draw sky", "draw tree", "draw c", "draw b", "draw a"}));
}

TEST_F(EngineFixture, SettingANewDepthReinsertsBeforeEqualDepths) {
  auto& a = Make("a");
  Make("b");
  a.SetDepth(1);
  Make("c").SetDepth(1);
  // The place among equals depends on when the depth was set, not only on creation: c got depth 1
  // after a did, so it goes in front of a.
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"draw b", "draw c", "draw a"}));
}

TEST_F(EngineFixture, KilledSpritesAreDestroyedNewestKillFirstAndOnlyOnce) {
  auto& a = Make("a");
  auto& b = Make("b");
  Make("c");
  a.Kill();
  b.Kill();
  a.Kill();
  // Killing a twice lists it once; a second entry would have it destroyed twice.
  ASSERT_EQ(engine.KillList().size(), 2u);
  // The references a and b must not be used after this call.
  engine.RemoveKilled();
  EXPECT_EQ(log, (std::vector<std::string>{"destroy b", "destroy a"}));
  ASSERT_EQ(engine.Sprites().size(), 1u);
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"draw c"}));
}

TEST_F(EngineFixture, SpriteMadeDuringAPassIsDrawnButAdvancedOnlyFromTheNextPass) {
  auto& maker = Make("maker");
  Make("old");
  bool made = false;
  maker.onAdvance = [&] {
    if (!made) Make("new");
    made = true;
  };
  engine.MoveAll(16);
  // The new sprite is in the engine by now, but this pass ends with those that were there when it
  // began.
  EXPECT_EQ(log, (std::vector<std::string>{"advance maker", "advance old"}));
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"draw new", "draw old", "draw maker"}));
  log.clear();
  engine.MoveAll(16);
  EXPECT_EQ(log, (std::vector<std::string>{"advance maker", "advance old", "advance new"}));
}

TEST_F(EngineFixture, KilledSpriteIsStillAdvancedAndFoundByLaterChecks) {
  auto& victim = Make("victim", 0, 0);
  auto& checker = Make("checker", 5, 5);
  // Kill only marks the sprite. It stays in the engine and can still be hit until it is removed,
  // so the checker, advanced after it, finds it.
  victim.onAdvance = [&] { victim.Kill(); };
  checker.onAdvance = [&] { checker.CheckHits(); };
  engine.MoveAll(1);
  EXPECT_EQ(log,
            (std::vector<std::string>{"advance victim", "advance checker", "hit checker>victim"}));
  log.clear();
  victim.CheckHits();  // its own check does nothing once killed
  EXPECT_TRUE(log.empty());
}

TEST_F(EngineFixture, CheckVisitsInCreationOrderSkipsUnhittableAndGoesOnAfterAHit) {
  auto& checker = Make("checker", 0, 0, 100, 100);
  auto& first = Make("first", 10, 10);
  auto& second = Make("second", 20, 20);
  Make("third", 30, 30);
  first.Hittable = true;
  // The first hit makes the second sprite unhittable and kills the checker: the check goes on.
  checker.onHit = [&](Probe& other) {
    if (&other == &first) {
      // Done before the second sprite's turn, which shows that Hittable is read when each sprite
      // is visited and not gathered beforehand.
      second.Hittable = false;
      checker.Kill();
      // It overlaps the checker too, but a sprite made during the check is not visited by it.
      Make("madeDuringCheck", 40, 40);
    }
  };
  checker.CheckHits();
  EXPECT_EQ(log, (std::vector<std::string>{"hit checker>first", "hit checker>third"}));
}

struct EdgeCase {
  const char* what;
  double x, y;
  int w, h;
  bool drawn;
};

class EdgeTest : public EngineFixture, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeTest, RectanglesThatOnlyShareAnEdgeDoNotOverlap) {
  const EdgeCase c = GetParam();
  Make("s", c.x, c.y, c.w, c.h);
  EXPECT_EQ(!Drawn().empty(), c.drawn) << c.what;
}

// The surface shows columns 0 to 797 and rows 0 to 601. At x -9.9 the left edge becomes -9 and the
// right edge -9 + 10 = 1, so column 0 is still covered; rounding down to -10 would put the right
// edge at 0 and draw nothing.
INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeTest,
    ::testing::Values(EdgeCase{"left edge at 798", 798, 10, 10, 10, false},
                      EdgeCase{"right edge at 0", -10, 10, 10, 10, false},
                      EdgeCase{"bottom edge at 0", 10, -10, 10, 10, false},
                      EdgeCase{"top edge at 602", 10, 602, 10, 10, false},
                      EdgeCase{"one column inside at the right", 797, 10, 10, 10, true},
                      EdgeCase{"x -9.9 truncates to -9", -9.9, 10, 10, 10, true},
                      EdgeCase{"partly above the top", 10, -5, 10, 10, true}),
    NamedByWhat);

TEST(SpriteRect, TruncatesTowardZero) {
  TSpriteEngine engine;
  auto& s = engine.Create<TSprite>();
  s.X = 3.9;
  s.Y = -0.5;
  s.Width = 10;
  s.Height = 4;
  // Position is truncated first and the size added after: 3.9 gives 3 and 3 + 10 = 13, while -0.5
  // gives 0 and 0 + 4 = 4.
  const TRect r = s.SpriteRect();
  EXPECT_EQ(r.Left, 3);
  EXPECT_EQ(r.Top, 0);
  EXPECT_EQ(r.Right, 13);
  EXPECT_EQ(r.Bottom, 4);
  // Right and Bottom lie just outside the rectangle: a Bottom of 437 means the last row is 436, so
  // a rectangle starting at 437 is only touched.
  EXPECT_FALSE((TRect{0, 0, 10, 437}).Overlaps(TRect{0, 437, 800, 453}));
}

// Speed is in cells per unit of elapsed time; the want values are the position and speed after a
// single Advance.
struct AnimationCase {
  const char* what;
  std::int32_t frameCount;
  bool looped;
  double pos, speed;
  std::uint32_t elapsed;
  double wantPos, wantSpeed;
};

class AnimationTest : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(AnimationTest, StepsFramePos) {
  const AnimationCase c = GetParam();
  TSpriteEngine engine;
  auto& s = engine.Create<TImageSprite>();
  s.FrameCount = c.frameCount;
  s.FrameLooped = c.looped;
  s.FramePos = c.pos;
  s.FrameSpeed = c.speed;
  s.Advance(c.elapsed);
  // A tolerance is needed because wrapping leaves rounding errors, as in 1.99 + 0.06 - 2.
  EXPECT_NEAR(s.FramePos, c.wantPos, 1e-9) << c.what;
  EXPECT_DOUBLE_EQ(s.FrameSpeed, c.wantSpeed) << c.what;
}

// Unlooped, 400 * 0.005 = 2.0 runs past the last of two cells, so the position rests at 1 and the
// speed becomes 0. Looped, 1.99 + 0.06 = 2.05 wraps to 0.05 and the speed stays. Going below 0
// also stops an unlooped picture: 0.5 - 1.0 ends at 0.
INSTANTIATE_TEST_SUITE_P(
    Steps, AnimationTest,
    ::testing::Values(
        AnimationCase{"bomb shows cell 1 after 200", 2, false, 0, 0.005, 200, 1.0, 0.005},
        AnimationCase{"bomb comes to rest after 400", 2, false, 0, 0.005, 400, 1.0, 0.0},
        AnimationCase{"looped wraps to cell 0", 2, true, 1.99, 0.06, 1, 0.05, 0.06},
        AnimationCase{"looped without cells stays at 0", 0, true, 0.5, 0.03, 16, 0.0, 0.03},
        AnimationCase{"no cells: a standing target shows cell 0", 0, false, 0, 0, 16, 0.0, 0.0},
        AnimationCase{"negative position stops at 0", 8, false, 0.5, -0.1, 10, 0.0, 0.0},
        AnimationCase{"air explosion rests on its last cell", 10, false, 0, 0.015, 700, 9.0, 0.0}),
    NamedByWhat);

}  // namespace
}  // namespace vortan::platform
