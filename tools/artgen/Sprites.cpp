/*
 * Draws small sprites with cairo, each on its own canvas that is finished against the key colour
 * looked up for a bitmap name. Sprites with several cells get a fresh canvas per cell, and the
 * finished cells are pasted side by side into one sheet. Functions that need randomness or noise
 * seed their own generators with constants, so they share no changing state and can run in any
 * order.
 */
#include <algorithm>
#include <vector>

#include "Art.h"
#include "Canvas.h"
#include "Clouds.h"
#include "Draw.h"
#include "Noise.h"

namespace artgen {
namespace {

constexpr Rgb kBombGrey{70, 74, 74};
constexpr Rgb kBombLight{138, 142, 140};
constexpr Rgb kBombDark{34, 36, 38};

// A bomb lying along the x axis with its nose at x = 0, centred on y = 0, 24 units long.
void BombShape(cairo_t* cr) {
  // Tail fins: the upper and lower ones seen edge on, the side one as a plate.
  cairo_move_to(cr, 17.5, -1.2);
  // The fins are painted first so that the body, which reaches back to x = 20.5, covers their
  // roots from 17.5 on.
  cairo_line_to(cr, 24.5, -4.6);
  cairo_line_to(cr, 25.5, -4.6);
  cairo_line_to(cr, 25.5, 4.6);
  cairo_line_to(cr, 24.5, 4.6);
  cairo_line_to(cr, 17.5, 1.2);
  cairo_close_path(cr);
  LinearSource(cr, 0, -4.6, 0, 4.6, kBombLight, kBombDark);
  cairo_fill(cr);
  // Body: round nose, straight middle, tapering tail cone.
  cairo_move_to(cr, 4.5, -3.6);
  cairo_line_to(cr, 12.5, -3.6);
  cairo_curve_to(cr, 16, -3.6, 18, -2.0, 20.5, -1.0);
  cairo_line_to(cr, 20.5, 1.0);
  cairo_curve_to(cr, 18, 2.0, 16, 3.6, 12.5, 3.6);
  cairo_line_to(cr, 4.5, 3.6);
  // Two mirrored curves form the nose and meet at the origin, the point the callers position.
  cairo_curve_to(cr, 1.6, 3.6, 0, 2.0, 0, 0);
  cairo_curve_to(cr, 0, -2.0, 1.6, -3.6, 4.5, -3.6);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, -3.6, 0, 3.6);
  AddStop(p, 0.0, kBombLight);
  AddStop(p, 0.35, kBombGrey);
  AddStop(p, 1.0, kBombDark);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // A yellow ring behind the nose and the fin bracing band.
  cairo_rectangle(cr, 5.0, -3.6, 1.3, 7.2);
  SetColour(cr, Rgb{196, 164, 40});
  cairo_fill(cr);
  cairo_rectangle(cr, 23.3, -4.6, 0.9, 9.2);
  SetColour(cr, kBombDark);
  cairo_fill(cr);
}

}  // namespace

RgbImage MakeBomb() {
  RgbImage sheet(60, 30);
  {
    Canvas canvas(30, 30);
    cairo_translate(canvas.cr(), 2.0, 5.5);
    BombShape(canvas.cr());
    Paste(sheet, canvas.FinishKeyed(KeyOf("bomba.bmp"), kLowSky), 0, 0);
  }
  {
    Canvas canvas(30, 30);
    // The move must come before the turn. The quarter turn makes the bomb's length run upwards, so
    // it points nose down: the nose stays at (23.5, 28), the tail ends at y = 28 - 25.5 = 2.5, and
    // the lit upper side now faces left.
    cairo_translate(canvas.cr(), 23.5, 28.0);
    cairo_rotate(canvas.cr(), -kPi / 2);
    BombShape(canvas.cr());
    Paste(sheet, canvas.FinishKeyed(KeyOf("bomba.bmp"), kLowSky), 30, 0);
  }
  return sheet;
}

RgbImage MakeSmokePuff() {
  // Size and heat of each cell: the puff swells to a hot centre in cell 3 and shrinks to cell 6.
  constexpr double kRadius[7] = {3.4, 4.7, 5.9, 7.1, 7.0, 6.0, 4.6};
  // These tables are indexed by cell together with the radii, so a change in the number of cells
  // has to be made in all three and in the loop.
  constexpr double kHeat[7] = {0.6, 0.75, 0.9, 1.0, 0.5, 0.2, 0.0};
  constexpr double kBreakup[7] = {0.0, 0.0, 0.0, 0.0, 0.05, 0.14, 0.24};
  const ValueNoise noise(0x5A0CE);
  const std::vector<Stop> fire = {{0.0, Rgb{200, 198, 192}},
                                  {0.5, Rgb{236, 230, 214}},
                                  {0.8, Rgb{255, 240, 170}},
                                  {1.0, Rgb{255, 252, 226}}};
  // The sheet has room for eight cells of 16 pixels; the loop fills seven and leaves the last one
  // untouched.
  RgbImage sheet(128, 16, KeyOf("expl.bmp"));
  for (int cell = 0; cell < 7; ++cell) {
    Canvas canvas(16, 16);
    const CloudCell c{8,   8.4,         kRadius[cell], kHeat[cell], kBreakup[cell], 0.0, 0.8,
                      1.5, cell * 0.35, -0.45,         2.0};
    DrawCloudCell(canvas, noise, c, fire, Rgb{178, 176, 172});
    Paste(sheet, canvas.FinishKeyed(KeyOf("expl.bmp"), Rgb{150, 148, 144}), cell * 16, 0);
  }
  return sheet;
}

RgbImage MakeFireCloud() {
  const ValueNoise noise(0xF12E);
  const std::vector<Stop> fire = {{0.0, Rgb{150, 60, 24}},
                                  {0.35, Rgb{206, 84, 24}},
                                  {0.6, Rgb{244, 140, 36}},
                                  {0.85, Rgb{255, 208, 88}},
                                  {1.0, Rgb{255, 244, 196}}};
  Random random(0xE3B);
  RgbImage sheet(620, 62, KeyOf("airexpl.bmp"));
  for (int cell = 0; cell < 9; ++cell) {
    const double t = cell / 8.0;  // 0 at the flash, 1 at the last wisps
    Canvas canvas(62, 62);
    // The ball grows fast and then stops: the square root's argument is capped at 1, so the radius
    // stays at 28 from cell 5 on. Heat is gone by cell 7, while the breakup starts at cell 3. Cell
    // 4, with t = 0.5, gets radius 26.9, heat 0.375 and breakup 0.15.
    const CloudCell c{31,
                      33 - 5 * t,
                      11 + 17 * std::sqrt(std::min(1.0, t * 1.6 + 0.08)),
                      std::max(0.0, 1.0 - t * 1.25),
                      std::max(0.0, t - 0.3) * 0.75,
                      t * 0.6,
                      0.75 + 0.5 * t,
                      2.0,
                      t * 1.6};
    const Rgb smoke = Mix(Rgb{118, 72, 44}, Rgb{62, 50, 46}, t);
    DrawCloudCell(canvas, noise, c, fire, smoke);
    // Embers thrown out of the young fire.
    if (cell >= 1 && cell <= 4) {
      for (int i = 0; i < 10; ++i) {
        const double a = random.Range(0, 2 * kPi);
        const double d = c.radius * random.Range(1.0, 1.25);
        const int x = static_cast<int>(31 + std::cos(a) * d),
                  y = static_cast<int>(c.cy + std::sin(a) * d);
        // Embers can fly up to 1.25 radii out, which in cell 4 is more than the 31 pixels to the
        // edge. Those outside are dropped, not moved to the border.
        if (x >= 0 && y >= 0 && x < 62 && y < 62) canvas.Put(x, y, 255, 190, 70, 1);
      }
    }
    Paste(sheet, canvas.FinishKeyed(KeyOf("airexpl.bmp"), smoke), cell * 62, 0);
  }
  return sheet;
}

RgbImage MakeTree() {
  Canvas canvas(18, 36);
  cairo_t* cr = canvas.cr();
  // Trunk.
  cairo_rectangle(cr, 8.0, 24, 2.0, 12);
  LinearSource(cr, 8, 0, 10, 0, Rgb{104, 76, 50}, Rgb{60, 42, 28});
  cairo_fill(cr);
  // A slim poplar crown built from overlapping leaf clusters, lit from the upper left.
  Random random(0x7EE);
  // The crown reaches down to y = 29.3 and is painted after the trunk, which starts at 24, so the
  // trunk seems to grow out of it.
  EllipsePath(cr, 9, 15.5, 6.4, 13.8);
  LinearSource(cr, 3, 4, 15, 26, Rgb{58, 104, 48}, Rgb{22, 52, 26});
  cairo_fill(cr);
  for (int i = 0; i < 60; ++i) {
    const double a = random.Range(0, 2 * kPi);
    // The square root spreads the clusters evenly over the ellipse; without it they would crowd in
    // the middle. A draw of 0.25 gives 0.5, so a quarter of them fall within half the radius,
    // which is a quarter of the area.
    const double d = std::sqrt(random.Unit());
    const double x = 9 + std::cos(a) * d * 5.6;
    const double y = 15.5 + std::sin(a) * d * 12.6;
    // Before the random part, a cluster at (4, 10) gets 0.5 + 0.5 + 0.125, clamped to full light,
    // and one at (14, 20) gets 0.5 - 0.5 - 0.125, clamped to full shade.
    const double lit =
        std::clamp(0.5 - (x - 9) / 10 - (y - 15) / 40 + random.Signed() * 0.25, 0.0, 1.0);
    SetColour(cr, Mix(Rgb{20, 48, 24}, Rgb{86, 134, 62}, lit), 0.85);
    cairo_arc(cr, x, y, random.Range(1.0, 1.9), 0, 2 * kPi);
    cairo_fill(cr);
  }
  return canvas.FinishKeyed(KeyOf("tree.bmp"), kLowSky);
}

RgbImage MakeFuelTank() {
  Canvas canvas(64, 37);
  cairo_t* cr = canvas.cr();
  const Rgb steelLight{190, 192, 194};
  const Rgb steel{132, 136, 140};
  const Rgb steelDark{70, 74, 80};
  auto bodyShading = [&](double x0, double x1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    AddStop(p, 0.0, steelDark);
    AddStop(p, 0.22, steelLight);
    AddStop(p, 0.5, steel);
    AddStop(p, 1.0, Shade(steelDark, 0.8));
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so it can be released here although the
    // caller fills only afterwards.
    cairo_pattern_destroy(p);
  };
  // Concrete footing.
  cairo_rectangle(cr, 5, 33, 54, 4);
  SetColour(cr, Rgb{110, 104, 96});
  cairo_fill(cr);
  // Cylinder and domed roof.
  cairo_rectangle(cr, 8, 12, 48, 22);
  bodyShading(8, 56);
  cairo_fill(cr);
  cairo_move_to(cr, 8, 12.5);
  cairo_curve_to(cr, 10, 4.5, 22, 2.2, 32, 2.2);
  cairo_curve_to(cr, 42, 2.2, 54, 4.5, 56, 12.5);
  cairo_close_path(cr);
  // The same span as for the cylinder makes the highlight run on unbroken from wall to roof.
  bodyShading(8, 56);
  cairo_fill(cr);
  // Roof hatch and vent.
  cairo_rectangle(cr, 29, 0.5, 6, 2.5);
  SetColour(cr, steelDark);
  cairo_fill(cr);
  // Weld seams.
  for (double y : {12.5, 20.5, 28.5}) {
    cairo_move_to(cr, 8, y);
    cairo_line_to(cr, 56, y);
    cairo_set_line_width(cr, 0.7);
    SetColour(cr, steelDark, 0.6);
    cairo_stroke(cr);
  }
  // Ladder up the right side.
  for (double x : {50.5, 53.5}) {
    cairo_move_to(cr, x, 6);
    cairo_line_to(cr, x, 33);
    cairo_set_line_width(cr, 0.8);
    SetColour(cr, Rgb{60, 62, 66});
    cairo_stroke(cr);
  }
  for (double y = 8; y < 33; y += 3) {
    cairo_move_to(cr, 50.5, y);
    cairo_line_to(cr, 53.5, y);
    cairo_set_line_width(cr, 0.6);
    SetColour(cr, Rgb{60, 62, 66});
    cairo_stroke(cr);
  }
  // FUEL in yellow, outlined dark so it reads on the bright steel.
  const Canvas::Extents e = canvas.Measure("FUEL", Face::SansBold, 11);
  // Taking off e.x as well as half the width centres the letters themselves on x = 29, a little
  // left of the tank's middle at 32 and away from the ladder at 50.5.
  const double x = 29 - e.width / 2 - e.x;
  canvas.TextPath("FUEL", Face::SansBold, 11, x, 28);
  cairo_set_line_width(cr, 1.6);
  SetColour(cr, Rgb{48, 40, 20});
  // The outline goes first and the fill covers its inner half, leaving 0.8 of the 1.6 wide line
  // around the letters.
  cairo_stroke_preserve(cr);
  SetColour(cr, Rgb{244, 204, 36});
  cairo_fill(cr);
  return canvas.FinishKeyed(KeyOf("fuel.bmp"), kLowSky);
}

}  // namespace artgen
