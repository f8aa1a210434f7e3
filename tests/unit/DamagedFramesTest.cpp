/*
 * Draws the same scripted scene through two TDXDraw objects, one with WholeFrames set and one
 * without, and demands identical pixels after each of twelve frames. A case supplies a step that
 * moves, changes or kills sprites or swaps texts; Scene::Frame then turns those changes into
 * damage, draws and shows. A separate table test checks how AddDamage folds rectangles into a
 * list.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/DXDraw.h"
#include "platform/engine/SpriteEngine.h"
#include "platform/sdl/TtfFontRenderer.h"
#include "support/Fakes.h"

namespace vortan::platform {
namespace {

using Item = TPictureCollectionItem;

// A 20 x 10 picture of two 10 x 10 cells with a white keyed corner each.
Pixmap TwoCells() {
  Pixmap p(20, 10, Rgb(200, 40, 40));
  for (int y = 0; y < 10; ++y)
    for (int x = 10; x < 20; ++x) p.At(x, y) = Rgb(40, 40, 200);
  for (int y = 0; y < 3; ++y)
    for (int x : {0, 1, 2, 10, 11, 12}) p.At(x, y) = Rgb(255, 255, 255);
  return p;
}

// A frame drawn as the game's tick draws it, the texts from the case's step.
struct Scene {
  explicit Scene(FontRenderer& font, bool whole) : draw(font) {
    draw.WholeFrames = whole;
    // The callback captures this, so a Scene has to stay at the address where it was built.
    draw.OnRedraw = [this](std::span<const TRect> area) { engine.DrawAll(area); };
    draw.Initialize(screen);
    engine.SetSurface(&draw.Surface());
    sky.Restore();
    cells.Restore();
    auto& back = engine.Create<TBackgroundSprite>();
    back.SetMapSize(1, 1);
    back.Image = &sky;
    back.SetDepth(-25);
    for (int i = 0; i < 3; ++i) {
      auto& s = engine.Create<TImageSprite>();
      s.Image = &cells;
      s.X = 100 + 30 * i;
      s.Y = 100;
      s.Width = s.Height = 10;
      sprites.push_back(&s);
    }
  }
  void Frame() {
    // The engine's changes go in before Damage is read for the sprites below. The texts are drawn
    // after the sprites and so lie over them; killed sprites are removed last, once the frame has
    // been shown.
    draw.Invalidate(engine.Changes());
    draw.Fill(0);
    engine.DrawAll(draw.Damage());
    auto& canvas = draw.Canvas();
    canvas.SetBrushClear();
    canvas.SetFontColor(Rgb(255, 255, 255));
    canvas.SetFontSize(12);
    for (const auto& [x, text] : texts) canvas.TextOut(x, 100, text);
    canvas.Release();
    draw.ShowFrame();
    engine.RemoveKilled();
  }

  HeadlessScreen screen;
  TDXDraw draw;
  TSpriteEngine engine;
  Item sky{{"sky", 0, 0, false, clWhite}, Pixmap(300, 200, Rgb(90, 140, 200))};
  Item cells{{"cells", 10, 10, true, clWhite}, TwoCells()};
  std::vector<TImageSprite*> sprites;
  std::vector<std::pair<int, std::string>> texts{{95, "Bombs: 1"}};
};

struct DamageCase {
  const char* what;
  std::function<void(Scene&, int frame)> step;
};

// GoogleTest finds this by argument-dependent lookup and prints the words instead of raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.what;
}

class DamagedFrames : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFrames, EqualWholeFramesAtEveryFrame) {
  TtfFontRenderer font;
  Scene damaged(font, false), whole(font, true);
  for (int frame = 0; frame < 12; ++frame) {
    for (Scene* s : {&damaged, &whole}) {
      // Both scenes get the same step and frame number, so WholeFrames is their sole difference.
      GetParam().step(*s, frame);
      s->Frame();
    }
    ASSERT_EQ(damaged.draw.Surface().pixels, whole.draw.Surface().pixels) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DamagedFrames,
    ::testing::Values(DamageCase{"a sprite flies across a text",
                                 [](Scene& s, int f) { s.sprites[0]->X = 90 + 3 * f; }},
                      DamageCase{"a sprite steps through its cells",
                                 [](Scene& s, int f) { s.sprites[1]->FramePos = f % 2; }},
                      DamageCase{"the text changes beneath a sprite",
                                 [](Scene& s, int f) {
                                   // The number changes at frames 3, 6 and 9, with still frames
                                   // between.
                                   s.texts[0].second = "Bombs: " + std::to_string(f / 3);
                                 }},
                      DamageCase{"texts come and go",
                                 [](Scene& s, int f) {
                                   s.texts.clear();
                                   if (f % 3 == 1) s.texts.push_back({120, "Mission completed"});
                                 }},
                      DamageCase{"a sprite ends",
                                 [](Scene& s, int f) {
                                   // Done at a single frame: Frame ends with RemoveKilled, after
                                   // which this pointer must not be used again.
                                   if (f == 2) s.sprites[2]->Kill();
                                 }},
                      DamageCase{"a sprite goes under the others",
                                 [](Scene& s, int f) {
                                   // Covers x 125 to 134 and so overlaps sprite 1, which starts at
                                   // 130; without the overlap a change of depth would not show.
                                   s.sprites[0]->X = 125;
                                   s.sprites[1]->FramePos =
                                       1;  // the other colour, so that the order shows
                                   if (f == 3) s.sprites[0]->SetDepth(-5);
                                 }},
                      DamageCase{"a sprite leaves the surface",
                                 [](Scene& s, int f) { s.sprites[1]->Y = 100 - 40.0 * f; }}),
    [](const auto& param) {
      std::string name;
      // Test names may hold letters, digits and underscores, so "a sprite ends" becomes
      // a_sprite_ends.
      for (char c : std::string(param.param.what)) name += std::isalnum(c) ? c : '_';
      return name;
    });

TEST(AddDamage, MergesRectanglesOnlyWhereTheUnionIsNoLarger) {
  struct Case {
    const char* what;
    std::vector<TRect> add;
    std::vector<TRect> want;
  };
  // Side by side, the union's 200 pixels equal the two areas together, and equal is enough to
  // merge; far apart, it would be 12100 against 200. In the last row the third rectangle joins one
  // neighbour, and the result has to be tried again against the other.
  const Case cases[] = {
      {"a plane a step on", {{100, 50, 208, 102}, {97, 50, 205, 102}}, {{97, 50, 208, 102}}},
      {"side by side", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 20, 10}}},
      {"far apart", {{0, 0, 10, 10}, {100, 100, 110, 110}}, {{0, 0, 10, 10}, {100, 100, 110, 110}}},
      {"inside another", {{0, 0, 50, 50}, {10, 10, 20, 20}}, {{0, 0, 50, 50}}},
      {"empty", {{5, 5, 5, 9}}, {}},
      {"a third joins two that were apart",
       {{0, 0, 10, 10}, {20, 0, 30, 10}, {10, 0, 20, 10}},
       {{0, 0, 30, 10}}},
  };
  for (const Case& c : cases) {
    std::vector<TRect> damage;
    for (const TRect& r : c.add) AddDamage(damage, r);
    EXPECT_EQ(damage, c.want) << c.what;
  }
}

}  // namespace
}  // namespace vortan::platform
