#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/TtfFontRenderer.h"
#include "support/CaseNames.h"

namespace vortan::platform {
namespace {

constexpr Pixel kBlue = Rgb(0, 0, 200);
constexpr Pixel kWhite = Rgb(255, 255, 255);

struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive bounds
  int full = 0;                                                // pixels of exactly the text colour
  int partial = 0;                                             // anti-aliased edge pixels
  int foreign = 0;  // pixels that are neither the background, the text colour nor a mix of both
};

// Where text of colour `text` changed a picture filled with `background`.
Ink InkOf(const Pixmap& p, Pixel background, Pixel text) {
  Ink ink;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const Pixel v = p.At(x, y);
      if (v == background) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
      if (v == text) {
        ++ink.full;
        continue;
      }
      ++ink.partial;
      // A blend of the two colours lies between them in every channel.
      auto between = [](int c, int a, int b) { return c >= std::min(a, b) && c <= std::max(a, b); };
      if (!between(RedOf(v), RedOf(background), RedOf(text)) ||
          !between(GreenOf(v), GreenOf(background), GreenOf(text)) ||
          !between(BlueOf(v), BlueOf(background), BlueOf(text)))
        ++ink.foreign;
    }
  return ink;
}

struct FontFixture : ::testing::Test {
  TtfFontRenderer font;
  Pixmap picture{200, 100, kBlue};
};

TEST(EmbeddedFont, IsATrueTypeFontInTheExecutable) {
  const auto bytes = EmbeddedFont();
  // The whole font, or its printable ASCII glyphs where the download is counted in bytes.
  ASSERT_GT(bytes.size(), VORTAN_SMALL_ASSETS ? 20000u : 100000u);
  EXPECT_EQ(bytes[0], 0x00);
  EXPECT_EQ(bytes[1], 0x01);
  EXPECT_EQ(bytes[2], 0x00);
  EXPECT_EQ(bytes[3], 0x00);
}

TEST_F(FontFixture, DrawsBlendedGlyphsWithAClearBrushBelowAndRightOfThePoint) {
  font.DrawText(picture, 10, 20, "Bombs release: 7", kWhite, 16);
  const Ink ink = InkOf(picture, kBlue, kWhite);
  EXPECT_GT(ink.full, 20);
  EXPECT_GT(ink.partial, 20);  // anti-aliased
  EXPECT_EQ(ink.foreign, 0);   // glyphs are blended over what was there, with no box behind them
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.left, 12);
  EXPECT_GE(ink.top, 20);
  EXPECT_LT(ink.bottom, 20 + 20);
  EXPECT_GT(ink.right, 10 + 100);
}

TEST_F(FontFixture, TheSizeIsTheCharacterHeightInPixels) {
  // A capital reaches about 0.73 of the em from the baseline; the line's top lies above it.
  for (int pixels : {11, 16, 32}) {
    Pixmap p(200, 100, kBlue);
    font.DrawText(p, 0, 0, "H", kWhite, pixels);
    const Ink ink = InkOf(p, kBlue, kWhite);
    const int capital = ink.bottom - ink.top + 1;
    EXPECT_NEAR(capital, 0.73 * pixels, 1.0) << pixels;
    EXPECT_GT(ink.top, 0) << pixels;
  }
}

TEST_F(FontFixture, TheSameTextLooksTheSameInAnyColourAndOnAnyCall) {
  Pixmap first(200, 100, kBlue);
  font.DrawText(first, 5, 5, "3  :Mission completed", kWhite, 16);
  Pixmap red(200, 100, kBlue);
  font.DrawText(red, 5, 5, "3  :Mission completed", Rgb(255, 0, 0), 16);
  Pixmap again(200, 100, kBlue);
  font.DrawText(again, 5, 5, "3  :Mission completed", kWhite, 16);
  EXPECT_EQ(again.pixels, first.pixels);
  const Ink white = InkOf(first, kBlue, kWhite);
  const Ink redInk = InkOf(red, kBlue, Rgb(255, 0, 0));
  EXPECT_EQ(redInk.full, white.full);
  EXPECT_EQ(redInk.foreign, 0);
}

TEST_F(FontFixture, KeepsOnlyTheMostRecentStringsButRendersOldOnesAgain) {
  Pixmap first(200, 100, kBlue);
  font.DrawText(first, 0, 0, "Bombs release: 0", kWhite, 16);
  for (int i = 1; i <= 3 * static_cast<int>(TtfFontRenderer::kCachedStrings); ++i) {
    Pixmap scratch(200, 100, kBlue);
    font.DrawText(scratch, 0, 0, "Bombs release: " + std::to_string(i), kWhite, 16);
  }
  Pixmap again(200, 100, kBlue);
  font.DrawText(again, 0, 0, "Bombs release: 0", kWhite, 16);
  EXPECT_EQ(again.pixels, first.pixels);
}

struct ClipCase {
  int x, y;
};

class FontClipping : public FontFixture, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(FontClipping, DrawsExactlyTheVisiblePartOfTheWholeText) {
  const ClipCase c = GetParam();
  font.DrawText(picture, c.x, c.y, "ALL Missions completed", kWhite, 16);
  // The same text drawn whole into a larger picture, then cut to the small one's place in it.
  constexpr int kMargin = 400;
  Pixmap whole(picture.width + 2 * kMargin, picture.height + 2 * kMargin, kBlue);
  font.DrawText(whole, c.x + kMargin, c.y + kMargin, "ALL Missions completed", kWhite, 16);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      ASSERT_EQ(picture.At(x, y), whole.At(x + kMargin, y + kMargin)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Edges, FontClipping,
                         ::testing::Values(ClipCase{-30, 10}, ClipCase{10, -8}, ClipCase{150, 90},
                                           ClipCase{190, 10}, ClipCase{-300, 10}, ClipCase{10, 300},
                                           ClipCase{200, 100}),
                         [](const auto& row) {
                           return "At" + NumberName(row.param.x) + "_" + NumberName(row.param.y);
                         });

TEST_F(FontFixture, EmptyTextDrawsNothing) {
  font.DrawText(picture, 10, 10, "", kWhite, 16);
  font.DrawText(picture, 10, 10, "text", kWhite, 0);
  EXPECT_EQ(InkOf(picture, kBlue, kWhite).right, -1);
}

}  // namespace
}  // namespace vortan::platform
