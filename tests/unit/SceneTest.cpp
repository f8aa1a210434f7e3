/*
 * Checks which sprites make up the scene, where they stand and in what order they are drawn, using
 * the engine's own lists in a GameHarness. The trees are there before Start; the draw order is
 * read after it, once the targets and the plane are in place.
 */
#include <gtest/gtest.h>

#include "platform/engine/KeyCodes.h"
#include "support/GameHarness.h"

namespace vortan {
namespace {

using platform::TBackgroundSprite;

// A sprite of neither type gives "?", which then shows up as a mismatch in the compared order.
std::string PictureOf(const platform::TSprite* s) {
  if (auto* b = dynamic_cast<const TBackgroundSprite*>(s)) return b->Image->Name();
  if (auto* i = dynamic_cast<const platform::TImageSprite*>(s)) return i->Image->Name();
  return "?";
}

TEST(Scene, TheTreeRowIsTheSameOnEveryStart) {
  // A second harness in the same process must give the same row, so nothing left by the first may
  // shift the trees.
  for (int start = 0; start < 2; ++start) {
    GameHarness h;
    std::vector<int> xs;
    for (auto* s : h.All<TBackgroundSprite>())
      if (s->Image->Name() == "tree") {
        xs.push_back(static_cast<int>(s->X));
        EXPECT_EQ(s->Y, 402);
      }
    EXPECT_EQ(xs, (std::vector<int>{70,  70,  94,  99,  106, 124, 132, 136, 146, 157,
                                    159, 172, 173, 196, 197, 205, 230, 240, 261, 270,
                                    289, 312, 332, 340, 344, 353, 366, 372, 395}));
  }
}

TEST(Scene, IsDrawnSkyPanelFuelTreesNewestFirstThenGameSpritesUnderTheGround) {
  GameHarness h;
  h.Start();
  std::vector<std::string> order;
  for (auto* s : h.Engine().DrawList()) order.push_back(PictureOf(s));
  // 32 backdrops (sky, panel, fuel and 29 trees), the plane, the ground and ten targets make 44.
  ASSERT_EQ(order.size(), 32u + 1u + 1u + 10u);
  EXPECT_EQ(order[0], "bgr");
  EXPECT_EQ(order[1], "pribori");
  EXPECT_EQ(order[2], "fuel");
  for (int i = 3; i < 32; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], "tree");
  EXPECT_EQ(order[32], "wboss");  // the last target placed is drawn lowest
  EXPECT_EQ(order[42], "biplan");
  EXPECT_EQ(order[43], "ground");
  auto* ground = dynamic_cast<game::Ground*>(h.Engine().DrawList().back());
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->Y, 437);
  EXPECT_EQ(ground->Width, 800);
  EXPECT_EQ(ground->Height, 16);
  auto* panel = dynamic_cast<TBackgroundSprite*>(h.Engine().DrawList()[1]);
  EXPECT_EQ(panel->Y, 437);
  EXPECT_EQ(panel->Depth(), -22);
  EXPECT_FALSE(panel->Hittable);
}

TEST(Scene, StaysThirtyTwoBackdropsAndOneGroundStripWhateverIsPlayed) {
  GameHarness h;
  h.Start();
  h.Hold(platform::VK_DOWN);  // bombs all the way
  // Each round is 3000 ticks, about 50 seconds, followed by leaving and starting again, so a
  // backdrop added or lost per start would show in the counts.
  for (int round = 0; round < 3; ++round) {
    h.TickAt60(3000);
    h.Key(platform::VK_RETURN);
    h.Key(platform::VK_ESCAPE);
    h.Start();
  }
  h.TickAt60(10);
  EXPECT_EQ(h.All<TBackgroundSprite>().size(), 32u);
  EXPECT_EQ(h.All<game::Ground>().size(), 1u);
}

}  // namespace
}  // namespace vortan
