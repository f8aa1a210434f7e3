/*
 * Checks how picture items answer questions about their cells, draw themselves, collide pixel by
 * pixel and decode, and how a list finds, loads and releases them. An item knows its cell sizes
 * from the table alone, but needs Restore before it can be drawn or compared, and loses its pixels
 * again on Release or when the list is finalized. Drawing and collision are checked against slow
 * pixel-by-pixel references built in the tests. Pictures are mostly written as rows of letters, so
 * the expected pixels can be read straight from the source.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/decoders/PictureDecoder.h"
#include "platform/engine/Error.h"
#include "platform/engine/ImageList.h"
#include "support/Pictures.h"

namespace vortan {
namespace {

using platform::BlueOf;
using platform::clBackground;
using platform::clNone;
using platform::clWhite;
using platform::GreenOf;
using platform::PictureFormat;
using platform::PictureSource;
using platform::Pixel;
using platform::Pixmap;
using platform::PlatformError;
using platform::RedOf;
using platform::Rgb;
using platform::TDXImageList;
using platform::TPictureCollectionItem;

// These match letters used in the picture rows: '.' is white, r, g and b are the pure colours and
// '#' is black.
constexpr Pixel kWhite = Rgb(255, 255, 255);
constexpr Pixel kRed = Rgb(255, 0, 0);
constexpr Pixel kGreen = Rgb(0, 255, 0);
constexpr Pixel kBlue = Rgb(0, 0, 255);
constexpr Pixel kBlack = Rgb(0, 0, 0);
// Fills a surface before drawing. It has to differ from each colour in the pictures, or a pixel
// left alone could not be told from one drawn.
constexpr Pixel kUnderneath = Rgb(10, 20, 30);

// An item with a stored picture that is never decoded: what the cell queries see before Restore.
TPictureCollectionItem Undecoded(std::string name, int width, int height, int cellWidth = 0,
                                 int cellHeight = 0) {
  // The source has no bytes, so its declared width and height are all that the cell queries can
  // work from. Calling Restore on such an item would raise an error.
  return TPictureCollectionItem({std::move(name), cellWidth, cellHeight, true, clWhite},
                                PictureSource{PictureFormat::Bmp, {}, width, height});
}

// Other exception types pass through and fail the calling test. The text returned when nothing is
// thrown matches no expected message, so a missing error shows up as well.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const PlatformError& e) {
    return e.what();
  }
  return "no error";
}

// ---- lookup ----

TEST(ImageListLookup, FindsNamesInAnyLetterCaseAndTheLaterOfTwoEqualNames) {
  std::vector<TPictureCollectionItem> items;
  items.push_back(Undecoded("boss", 62, 32));
  items.push_back(Undecoded("menu", 800, 600));
  items.push_back(Undecoded("airexpl", 620, 62, 62, 62));
  items.push_back(Undecoded("MENU", 10, 10));
  TDXImageList list(std::move(items));
  // The addresses are taken after the move, from the vector the list itself holds. Comparing
  // addresses rather than names tells the two menu items apart: index 3 has to win over index 1.
  auto& all = list.Items();

  const struct {
    const char* asked;
    const TPictureCollectionItem* found;
  } cases[] = {
      {"boss", &all[0]},    {"BOSS", &all[0]}, {"bOsS", &all[0]}, {"airExpl", &all[2]},
      {"AIREXPL", &all[2]}, {"menu", &all[3]}, {"Menu", &all[3]},
  };
  for (const auto& c : cases) EXPECT_EQ(&list.ItemByName(c.asked), c.found) << c.asked;
}

TEST(ImageListLookup, AMissingNameRaisesTheListsMessage) {
  TDXImageList list({});
  EXPECT_EQ(ErrorOf([&] { list.ItemByName("tree"); }), "Image 'tree' not found");
  TDXImageList one([] {
    std::vector<TPictureCollectionItem> v;
    v.push_back(Undecoded("tree", 18, 36));
    return v;
  }());
  // A trailing space is not trimmed and a prefix is not enough; the message quotes the name just
  // as it was asked for.
  EXPECT_EQ(ErrorOf([&] { one.ItemByName("tree "); }), "Image 'tree ' not found");
  EXPECT_EQ(ErrorOf([&] { one.ItemByName("tre"); }), "Image 'tre' not found");
}

// ---- cells ----

TEST(ImageListCells, SizesAndCountsComeFromTheTableBeforeAnythingIsDecoded) {
  // A pattern size of 0 means the full extent of the picture on that axis. The count is whole
  // columns times whole rows: 100 x 40 in cells of 30 x 20 gives 3 x 2 = 6, and the last 10
  // columns belong to no cell. A 30-wide cell in a 20-wide picture gives 0 columns, so 0 cells.
  const struct {
    int width, height, patternWidth, patternHeight;
    int cellWidth, cellHeight, cellCount;
  } cases[] = {
      {216, 52, 108, 52, 108, 52, 2},  // two cells side by side
      {18, 36, 0, 0, 18, 36, 1},       // no pattern: the whole picture
      {128, 16, 16, 16, 16, 16, 8},    //
      {620, 62, 62, 62, 62, 62, 10},   //
      {100, 40, 30, 20, 30, 20, 6},    // a grid with a leftover strip: 3 x 2 whole cells
      {20, 20, 30, 0, 30, 20, 0},      // a cell wider than the picture: none whole
      {0, 0, 0, 0, 0, 0, 0},           // no picture at all
  };
  for (const auto& c : cases) {
    const auto item = Undecoded("x", c.width, c.height, c.patternWidth, c.patternHeight);
    EXPECT_EQ(item.CellWidth(), c.cellWidth) << c.width << "x" << c.height;
    EXPECT_EQ(item.CellHeight(), c.cellHeight) << c.width << "x" << c.height;
    EXPECT_EQ(item.CellCount(), c.cellCount) << c.width << "x" << c.height;
    EXPECT_FALSE(item.Loaded());
  }
}

TEST(ImageListCells, CellsOfAGridAreNumberedAlongEachRowThenDown) {
  // With two columns, cell 2 is the first one of the second row, so blue is expected third.
  // Transparency is off so that no colour is skipped.
  auto item = MemoryItem("grid",
                         PictureFromRows({
                             "rg",
                             "b#",
                         }),
                         1, 1, false);
  item.Restore();
  ASSERT_EQ(item.CellCount(), 4);
  const Pixel expected[] = {kRed, kGreen, kBlue, kBlack};
  for (int cell = 0; cell < 4; ++cell) {
    // A new surface for each cell keeps the pixel of the previous one from passing for this one.
    Pixmap surface(1, 1, kUnderneath);
    item.DrawCell(surface, 0, 0, cell);
    EXPECT_EQ(surface.At(0, 0), expected[cell]) << "cell " << cell;
  }
}

// ---- drawing ----

// The reference: every pixel of the cell that is not the key, where it falls on the surface.
Pixmap DrawnByHand(const Pixmap& picture, int cellWidth, int cellHeight, int cell, bool keyed,
                   Pixel key, int surfaceWidth, int surfaceHeight, int x, int y) {
  Pixmap out(surfaceWidth, surfaceHeight, kUnderneath);
  // Cells count along a row first: in the 10-wide sprite with 5-wide cells there are 2 columns, so
  // cell 1 starts at left 5, top 0. The cell must be no wider than the picture, or columns is 0
  // and the remainder below divides by zero.
  const int columns = picture.width / cellWidth;
  const int left = (cell % columns) * cellWidth;
  const int top = (cell / columns) * cellHeight;
  for (int py = 0; py < cellHeight; ++py)
    for (int px = 0; px < cellWidth; ++px) {
      const Pixel c = picture.At(left + px, top + py);
      const int sx = x + px, sy = y + py;
      if (keyed && c == key) continue;
      // Each pixel is clipped by itself, so a cell partly or wholly off the surface needs no
      // special case.
      if (sx >= 0 && sy >= 0 && sx < surfaceWidth && sy < surfaceHeight) out.At(sx, sy) = c;
    }
  return out;
}

const Pixmap& TwoCellSprite() {
  // Two 5 x 5 cells side by side with different shapes, so drawing the wrong cell changes the
  // result. The picture is static, so it is built once and the returned reference stays valid.
  static const Pixmap p = PictureFromRows({
      "..rr..#.b.",
      ".rrrr.###.",
      "rr..rr.#.#",
      ".rrrr.###.",
      "..rr...b..",
  });
  return p;
}

TEST(ImageListDrawCell, KeysAndClipsAsDrawingByHandWould) {
  // The surface is 14 x 12 and a cell 5 x 5, so the cases sit right at the limits: x = -4 leaves
  // column 4 of the cell showing at 0, while x = -5 leaves nothing; x = 14 and y = 12 are the
  // first places wholly outside.
  const struct {
    const char* where;
    int x, y, cell;
  } cases[] = {
      {"inside", 3, 2, 0},
      {"second cell", 3, 2, 1},
      {"past the left edge", -2, 2, 0},
      {"past the right edge", 9, 2, 1},
      {"past the top edge", 3, -3, 0},
      {"past the bottom edge", 3, 8, 1},
      {"over the top-left corner", -4, -4, 1},
      {"over the bottom-right corner", 10, 9, 0},
      {"one column showing on the left", -4, 0, 0},
      {"one row showing at the bottom", 0, 11, 0},
      {"wholly off to the left", -5, 2, 0},
      {"wholly off to the right", 14, 2, 0},
      {"wholly above", 3, -5, 1},
      {"wholly below", 3, 12, 1},
  };
  auto item = MemoryItem("sprite", TwoCellSprite(), 5, 5);
  item.Restore();
  for (const auto& c : cases) {
    Pixmap surface(14, 12, kUnderneath);
    item.DrawCell(surface, c.x, c.y, c.cell);
    const Pixmap expected =
        DrawnByHand(TwoCellSprite(), 5, 5, c.cell, true, kWhite, 14, 12, c.x, c.y);
    EXPECT_EQ(surface.pixels, expected.pixels) << c.where;
  }
}

TEST(ImageListDrawCell, ACellNumberOutOfRangeOrAnItemNotLoadedDrawsNothing) {
  auto item = MemoryItem("sprite", TwoCellSprite(), 5, 5);
  const Pixmap untouched(8, 8, kUnderneath);
  Pixmap surface = untouched;
  // Cell 0 is a valid number, so here only the missing pixels can stop the drawing. After Restore
  // the number alone is at fault: the sprite has cells 0 and 1, which makes 2 the first one past
  // the end.
  item.DrawCell(surface, 0, 0, 0);
  EXPECT_EQ(surface.pixels, untouched.pixels) << "not loaded";
  item.Restore();
  for (int cell : {-1, 2, 100}) {
    item.DrawCell(surface, 0, 0, cell);
    EXPECT_EQ(surface.pixels, untouched.pixels) << "cell " << cell;
  }
  item.Release();
  item.DrawCell(surface, 0, 0, 0);
  EXPECT_EQ(surface.pixels, untouched.pixels) << "released";
}

TEST(ImageListDrawCell, AnUntransparentItemIsCopiedWholeKeyColourAndAll) {
  auto item = MemoryItem("bgr", TwoCellSprite(), 0, 0, false);
  item.Restore();
  // The 10 x 5 picture at 1, 1 leaves a border one pixel wide, which has to keep the old colour.
  Pixmap surface(12, 7, kUnderneath);
  item.DrawCell(surface, 1, 1, 0);
  EXPECT_EQ(surface.pixels,
            DrawnByHand(TwoCellSprite(), 10, 5, 0, false, kWhite, 12, 7, 1, 1).pixels);
  EXPECT_EQ(surface.At(1, 1), kWhite);
}

TEST(ImageListDrawCell, TheKeyComesFromTheItemsColourSetting) {
  // Each picture holds every letter colour once; only the key's pixel is left out.
  const Pixmap picture = PictureFromRows({".#rgbmt"});
  // The columns follow the letters of the row above, so leftOut 2 is the red pixel. A key with red
  // and blue exchanged would leave out column 4 instead.
  const struct {
    const char* what;
    platform::TColor key;
    int leftOut;  // column of the pixel not drawn
  } cases[] = {
      {"white", clWhite, 0},
      {"black", platform::clBlack, 1},
      {"red", platform::clRed, 2},
      {"an RGB value stored blue-green-red", platform::RgbColor(252, 0, 252), 5},
      {"clNone acts as white", clNone, 0},
      {"the desktop colour keeps black", clBackground, 6},
  };
  for (const auto& c : cases) {
    auto item = MemoryItem("k", picture, 0, 0, true, c.key);
    item.Restore();
    Pixmap surface(7, 1, kUnderneath);
    item.DrawCell(surface, 0, 0, 0);
    // Drawing and Opaque have to agree on the key, since a pixel that is not drawn must not count
    // as solid either.
    for (int x = 0; x < 7; ++x) {
      EXPECT_EQ(surface.At(x, 0) == kUnderneath, x == c.leftOut) << c.what << ", column " << x;
      EXPECT_EQ(item.Opaque(0, x, 0), x != c.leftOut) << c.what << ", column " << x;
    }
  }
}

TEST(ImageListDrawCell, WideCellsAreDrawnRightAcrossRunBoundaries) {
  // A 150-pixel row of alternating runs of growing length, drawn shifted off both edges.
  Pixmap picture(150, 3, kWhite);
  int x = 0;
  // Runs of odd length are red in rows 0 and 2, those of even length stay white: red at 0, white
  // at 1-2, red at 3-5, white at 6-9. The middle row gets one blue pixel where each next run
  // starts, at 1, 3, 6, 10 and so on. The last run is cut at column 150.
  for (int len = 1; x < 150; ++len) {
    for (int i = 0; i < len && x < 150; ++i, ++x)
      if (len % 2) picture.At(x, 0) = picture.At(x, 2) = kRed;
    if (x < 150) picture.At(x, 1) = kBlue;
  }
  auto item = MemoryItem("wide", picture);
  item.Restore();
  // At -70 the surface shows picture columns 70 to 149 and then 20 untouched ones; at -1 the
  // picture is cut on both sides; at 40 only columns 0 to 59 fit.
  for (int at : {-70, -1, 0, 3, 40}) {
    Pixmap surface(100, 3, kUnderneath);
    item.DrawCell(surface, at, 0, 0);
    EXPECT_EQ(surface.pixels, DrawnByHand(picture, 150, 3, 0, true, kWhite, 100, 3, at, 0).pixels)
        << "at " << at;
  }
}

// ---- the pixel test ----

TEST(ImageListPixelTest, RectanglesThatOverlapWithoutACommonSolidPixelDoNotTouch) {
  // Two crescents whose boxes overlap by two columns, solid pixels interleaved.
  auto a = MemoryItem("a", PictureFromRows({
                               "rrr.",
                               "rr.r",
                               "rrr.",
                           }));
  auto b = MemoryItem("b", PictureFromRows({
                               ".bbb",
                               "b.bb",
                               ".bbb",
                           }));
  a.Restore();
  b.Restore();
  // At x = 2, columns 2 and 3 of a lie over columns 0 and 1 of b. In each row the one is solid
  // just where the other is not. One step closer, column 2 of a meets column 1 of b in the top row
  // and both are solid.
  EXPECT_FALSE(CellsTouch(a, 0, 0, 0, b, 0, 2, 0)) << "two columns overlap, no pixel shared";
  EXPECT_TRUE(CellsTouch(a, 0, 0, 0, b, 0, 1, 0)) << "three columns overlap";
  EXPECT_FALSE(CellsTouch(a, 0, 0, 0, b, 0, 4, 0)) << "boxes share only an edge";
  EXPECT_FALSE(CellsTouch(a, 0, 0, 0, b, 0, 0, 3)) << "boxes share only an edge";
  EXPECT_FALSE(CellsTouch(a, 0, 0, 0, b, 0, 4, 3)) << "boxes share only a corner";
  EXPECT_TRUE(CellsTouch(a, 0, 0, 0, b, 0, -3, 2)) << "one pixel in common";
  // Swapping the two items, each with its own place, must not change the answer.
  EXPECT_EQ(CellsTouch(a, 0, 0, 0, b, 0, 1, 1), CellsTouch(b, 0, 1, 1, a, 0, 0, 0));
}

TEST(ImageListPixelTest, EachCellIsComparedAtItsOwnPlace) {
  // Cell 0 of the strip is solid only on its left column, cell 1 only on its right; the
  // column cells of the post are solid each on rows of their own.
  auto post = MemoryItem("post", PictureFromRows({"r..", "r..", ".#.", "..#"}), 1, 0);
  auto strip = MemoryItem("strip",
                          PictureFromRows({
                              "r..r",
                              "r..r",
                          }),
                          2, 2);
  auto dot = MemoryItem("dot", PictureFromRows({"b"}));
  strip.Restore();
  dot.Restore();
  post.Restore();
  EXPECT_TRUE(CellsTouch(strip, 0, 10, 10, dot, 0, 10, 11));
  EXPECT_FALSE(CellsTouch(strip, 0, 10, 10, dot, 0, 11, 11));
  EXPECT_FALSE(CellsTouch(strip, 1, 10, 10, dot, 0, 10, 11));
  EXPECT_TRUE(CellsTouch(strip, 1, 10, 10, dot, 0, 11, 11));
  EXPECT_FALSE(CellsTouch(strip, 2, 10, 10, dot, 0, 10, 11)) << "cell out of range";
  EXPECT_FALSE(CellsTouch(strip, -1, 10, 10, dot, 0, 10, 11)) << "cell out of range";
  EXPECT_TRUE(CellsTouch(post, 2, 0, 0, dot, 0, 0, 3));
  EXPECT_FALSE(CellsTouch(post, 1, 0, 0, dot, 0, 0, 3));
  EXPECT_TRUE(CellsTouch(post, 1, 5, 0, dot, 0, 5, 2));
}

TEST(ImageListPixelTest, AnItemNotLoadedTouchesNothing) {
  auto a = MemoryItem("a", PictureFromRows({"rr"}));
  auto b = MemoryItem("b", PictureFromRows({"bb"}));
  a.Restore();
  // One loaded item is not enough. The same placement touches once both are restored, so the first
  // answer is due to the missing pixels and not to the positions.
  EXPECT_FALSE(CellsTouch(a, 0, 0, 0, b, 0, 0, 0));
  b.Restore();
  EXPECT_TRUE(CellsTouch(a, 0, 0, 0, b, 0, 0, 0));
}

// The pixel test against a pixel-by-pixel reference, for wide cells at many offsets: the mask
// words are 64 columns wide, so offsets that cross word boundaries are where a slip would show.
TEST(ImageListPixelTest, AgreesWithAPixelByPixelComparisonAcrossWordBoundaries) {
  // A fixed seed gives the same pictures on each run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  const auto noise = [&] {
    seed = seed * 1664525u + 1013904223u;
    // The top byte is used because the low bits of a generator that wraps at a power of two repeat
    // after short periods. Values run from 0 to 255, so the test for less than 5 below makes about
    // 2 pixels in 100 solid.
    return seed >> 24;
  };
  // Sparse solid pixels, so that many overlapping placements share none.
  const auto sparse = [&](int w, int h, int cells) {
    Pixmap p(w * cells, h, kWhite);
    for (Pixel& c : p.pixels)
      if (noise() < 5) c = kRed;
    return p;
  };
  // A cell of 130 columns fills two words of 64 and 2 columns of a third; the 70 columns of b fill
  // one word and 6 columns of a second.
  auto a = MemoryItem("a", sparse(130, 9, 2), 130, 9);
  auto b = MemoryItem("b", sparse(70, 6, 1));
  a.Restore();
  b.Restore();

  // Walks the cell of a and turns each place into b's own coordinates: with b at 100, column 105
  // of a is column 5 of b. Many of these fall outside b, so the reference relies on Opaque
  // answering false there.
  const auto byHand = [&](int cellA, int ax, int ay, int bx, int by) {
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 130; ++x)
        if (a.Opaque(cellA, x, y) && b.Opaque(0, ax + x - bx, ay + y - by)) return true;
    return false;
  };
  int touching = 0, apart = 0;
  // The offsets run from clear of one side to clear of the other: b is 70 wide, so it is off a's
  // left side up to -70 and off the right side from 130. Vertically, -6 and 9 are the places where
  // the boxes just meet.
  for (int cellA = 0; cellA < 2; ++cellA)
    for (int bx = -75; bx <= 135; ++bx)
      for (int by = -6; by <= 9; by += 3) {
        const bool expected = byHand(cellA, 0, 0, bx, by);
        ASSERT_EQ(CellsTouch(a, cellA, 0, 0, b, 0, bx, by), expected)
            << "cell " << cellA << " b at " << bx << "," << by;
        // Moving both items by 7 and 5 keeps their relative place, so neither the order nor the
        // absolute position may matter.
        ASSERT_EQ(CellsTouch(b, 0, bx + 7, by + 5, a, cellA, 7, 5), expected);
        (expected ? touching : apart)++;
      }
  // The fixture must exercise both answers for the comparison to mean anything.
  EXPECT_GT(touching, 100);
  EXPECT_GT(apart, 100);
}

// ---- decoding ----

PictureSource Source(PictureFormat format, const std::vector<std::uint8_t>& bytes, int width,
                     int height, platform::PictureDecoder decode = platform::DecodePicture) {
  return PictureSource{format, bytes, width, height, decode};
}

TEST(ImageListDecoding, BitmapsOfEachDepthDecodeToTheirExactColours) {
  // Five pixels make a row of 5 or 15 bytes at 8 or 24 bits, which BMP pads to a multiple of 4. A
  // decoder that missed the padding would shift the later rows, and as the rows differ, an
  // upside-down picture would show too.
  const Pixmap picture = PictureFromRows({
      ".rgb#",
      "mt..r",
      "bbggr",
  });
  for (int bits : {8, 24, 32}) {
    const auto file = EncodeBmp(picture, bits);
    TPictureCollectionItem item({"bmp", 0, 0, true, clWhite},
                                Source(PictureFormat::Bmp, file, 5, 3));
    item.Restore();
    EXPECT_EQ(item.Picture().pixels, picture.pixels) << bits << " bits per pixel";
    EXPECT_FALSE(item.Opaque(0, 0, 0));
    EXPECT_TRUE(item.Opaque(0, 1, 0));
  }
}

Pixmap Blocks() {
  // 8 x 8 blocks of solid colour survive JPEG coding within a few levels.
  Pixmap p(16, 8);
  // The colours change between columns 7 and 8, so no 8 x 8 block of pixels holds both.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) p.At(x, y) = x < 8 ? Rgb(200, 40, 30) : Rgb(20, 90, 220);
  return p;
}

TEST(ImageListDecoding, AJpegDecodesToItsColoursAndSize) {
  const auto file = EncodeJpeg(Blocks());
  TPictureCollectionItem item({"aboss", 0, 0, true, clWhite},
                              Source(PictureFormat::Jpeg, file, 16, 8));
  item.Restore();
  const Pixmap& p = item.Picture();
  ASSERT_EQ(p.width, 16);
  ASSERT_EQ(p.height, 8);
  // Lossy coding calls for a tolerance of 4 levels per channel, but the top byte has to be exactly
  // zero: the channel checks would not notice stray bits there.
  const auto near = [](Pixel got, Pixel want) {
    return std::abs(RedOf(got) - RedOf(want)) <= 4 && std::abs(GreenOf(got) - GreenOf(want)) <= 4 &&
           std::abs(BlueOf(got) - BlueOf(want)) <= 4 && (got >> 24) == 0;
  };
  EXPECT_TRUE(near(p.At(3, 4), Rgb(200, 40, 30))) << std::hex << p.At(3, 4);
  EXPECT_TRUE(near(p.At(12, 4), Rgb(20, 90, 220))) << std::hex << p.At(12, 4);
}

TEST(ImageListDecoding, PicturesThatDoNotDecodeOrDoNotFitRaiseAnErrorNamingTheItem) {
  const auto bmp = EncodeBmp(Blocks(), 24);
  const auto jpeg = EncodeJpeg(Blocks());
  auto badBmp = bmp;
  badBmp[0] = 'X';
  // The pixels alone take 16 x 3 x 8 = 384 bytes, so 40 cannot hold them.
  const std::vector<std::uint8_t> shortBmp(bmp.begin(), bmp.begin() + 40);
  const std::vector<std::uint8_t> shortJpeg(jpeg.begin(), jpeg.begin() + jpeg.size() / 2);
  // The start marker, then garbage. Made at its full size and then given the marker: grown from
  // two bytes by resize(), GCC 12's optimiser (a Release build) sees the move of the old bytes
  // into the new block as a read past the old one, a false -Warray-bounds alarm.
  std::vector<std::uint8_t> garbageJpeg(200, 0x5A);
  std::copy_n(jpeg.begin(), 2, garbageJpeg.begin());
  const std::vector<std::uint8_t> empty;

  // The bytes member refers to the vectors above without copying them. Where a case is about size,
  // the file itself is good and just the declared width or height differs from its 16 x 8.
  const struct {
    const char* what;
    PictureFormat format;
    const std::vector<std::uint8_t>& bytes;
    int width, height;
    platform::PictureDecoder decode = platform::DecodePicture;
  } cases[] = {
      {"bitmap with a bad signature", PictureFormat::Bmp, badBmp, 16, 8},
      {"bitmap cut short", PictureFormat::Bmp, shortBmp, 16, 8},
      {"bitmap of another size", PictureFormat::Bmp, bmp, 16, 9},
      {"no bitmap at all", PictureFormat::Bmp, empty, 16, 8},
      {"JPEG cut short", PictureFormat::Jpeg, shortJpeg, 16, 8},
      {"JPEG of garbage", PictureFormat::Jpeg, garbageJpeg, 16, 8},
      {"JPEG of another size", PictureFormat::Jpeg, jpeg, 8, 8},
      {"no JPEG at all", PictureFormat::Jpeg, empty, 16, 8},
      {"bitmap bytes said to be a JPEG", PictureFormat::Jpeg, bmp, 16, 8},
      {"a good bitmap but no decoder", PictureFormat::Bmp, bmp, 16, 8, nullptr},
  };
  for (const auto& c : cases) {
    TPictureCollectionItem item({"wboss", 0, 0, true, clWhite},
                                Source(c.format, c.bytes, c.width, c.height, c.decode));
    // Just the start of the message is fixed, so the reason after it may differ from case to case.
    // An item whose Restore failed must stay unloaded.
    EXPECT_THAT(ErrorOf([&] { item.Restore(); }), testing::StartsWith("Image 'wboss': ")) << c.what;
    EXPECT_FALSE(item.Loaded()) << c.what;
  }
}

TEST(ImageListLifecycle, InitializeDecodesEveryItemAndFinalizeReleasesThem) {
  const auto bmp = EncodeBmp(Blocks(), 24);
  std::vector<TPictureCollectionItem> items;
  items.push_back(MemoryItem("a", Blocks()));
  // The Settings type is spelled out because emplace_back cannot deduce a type from a bare braced
  // list.
  items.emplace_back(TPictureCollectionItem::Settings{"b", 8, 8, false, clWhite},
                     Source(PictureFormat::Bmp, bmp, 16, 8));
  TDXImageList list(std::move(items));
  list.Initialize();
  EXPECT_TRUE(list.Initialized());
  EXPECT_TRUE(list.ItemByName("a").Loaded());
  EXPECT_TRUE(list.ItemByName("b").Loaded());
  EXPECT_EQ(list.ItemByName("b").CellCount(), 2);
  list.Finalize();
  EXPECT_FALSE(list.ItemByName("a").Loaded());
  EXPECT_FALSE(list.ItemByName("b").Loaded());
  EXPECT_EQ(list.ItemByName("b").CellCount(), 2) << "cells are known without the picture";
  // Releasing drops the decoded pixels but must keep the source, or this second decoding would
  // have nothing to read.
  list.Initialize();
  EXPECT_TRUE(list.ItemByName("b").Loaded()) << "a restore decodes again";
}

}  // namespace
}  // namespace vortan
