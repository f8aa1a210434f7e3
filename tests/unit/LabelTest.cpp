/*
 * Checks where a label puts its text and which points it claims, using a box font of known widths
 * so that every expected column can be worked out by hand. Spans come either from measuring a text
 * alone or from painting a label on an empty picture and scanning it for white. A span runs from
 * its first column up to, but not including, its last.
 */
#include <gtest/gtest.h>

#include "platform/controls/Label.h"
#include "support/CaseNames.h"
#include "support/Fakes.h"

namespace vortan::platform {
namespace {

constexpr Pixel kWhite = Rgb(255, 255, 255);

// The columns of the picture's white pixels.
InkSpan WhiteColumns(const Pixmap& p) {
  // Starts inside out, so the first white pixel sets both ends; a picture without white gives
  // {width, -1}.
  InkSpan ink{p.width, -1};
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.At(x, y) == kWhite) ink = {std::min(ink.first, x), std::max(ink.last, x + 1)};
  return ink;
}

TEST(Label, MeasuresTheColumnsItsTextCovers) {
  BoxFontRenderer font;  // boxes 4 wide, one per 6 columns
  EXPECT_EQ(MeasureInk(font, "abc", 11).first, 0);
  EXPECT_EQ(MeasureInk(font, "abc", 11).last, 16);
  EXPECT_EQ(MeasureInk(font, " ", 11).last, 0);
  EXPECT_EQ(MeasureInk(font, "", 11).last, 0);
}

struct AlignCase {
  TAlignment alignment;
  const char* caption;
  InkSpan want;
};

class LabelPaint : public ::testing::TestWithParam<AlignCase> {};

TEST_P(LabelPaint, PlacesItsTextInItsBox) {
  const auto& c = GetParam();
  BoxFontRenderer font;
  Pixmap picture(200, 30);
  TLabel({50, 10, 40, 13, c.caption, kWhite, 11, c.alignment}).Paint(picture, font);
  const InkSpan ink = WhiteColumns(picture);
  EXPECT_EQ(ink.first, c.want.first) << c.caption;
  EXPECT_EQ(ink.last, c.want.last) << c.caption;
}

// Nine boxes take 8 * 6 + 4 = 52 columns, so centred on column 70 they run from 44 to 96.
INSTANTIATE_TEST_SUITE_P(
    Alignments, LabelPaint,
    ::testing::Values(AlignCase{TAlignment::taLeftJustify, "abc", {50, 66}},
                      // 16 columns of ink in a box of 40: 12 on either side.
                      AlignCase{TAlignment::taCenter, "abc", {62, 78}},
                      // Wider than the box: it reaches out on both sides alike.
                      AlignCase{TAlignment::taCenter, "abcdefghi", {44, 96}}),
    [](const auto& row) {
      const AlignCase& c = row.param;
      return std::string(c.alignment == TAlignment::taCenter ? "Centred_" : "LeftJustified_") +
             c.caption;
    });

// The box is left, top, width and height: 368 + 131 = 499 and 544 + 13 = 557 are the first column
// and row outside.
TEST(Label, ItsBoxTakesTheMouse) {
  const TLabel label({368, 544, 131, 13, "X", kWhite, 11, TAlignment::taCenter});
  EXPECT_TRUE(label.Contains(368, 544));
  EXPECT_TRUE(label.Contains(498, 556));
  EXPECT_FALSE(label.Contains(499, 550));
  EXPECT_FALSE(label.Contains(400, 557));
  EXPECT_FALSE(label.Contains(367, 550));
}

}  // namespace
}  // namespace vortan::platform
