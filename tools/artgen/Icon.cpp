/*
 * Draws the bomb icon at any requested size and derives from it a 32-pixel version in a fixed
 * palette. The context is scaled once, so all later coordinates are units of a 32 by 32 grid,
 * whatever the size in pixels. MakeIcon replaces each pixel of that drawing by the index of its
 * nearest palette colour, rows in the image's order.
 */
#include <limits>

#include "Art.h"
#include "Canvas.h"
#include "Draw.h"

namespace artgen {

namespace {

constexpr int kIconUnits = 32;  // the drawing's own grid: the game's icon is drawn at 1:1
constexpr Rgb kIconGround{96, 146, 214};

}  // namespace

RgbImage DrawIcon(int size) {
  Canvas canvas(size, size);
  cairo_t* cr = canvas.cr();
  cairo_scale(cr, double(size) / kIconUnits, double(size) / kIconUnits);
  // Sky.
  LinearSource(cr, 0, 0, 0, 32, Rgb{54, 100, 176}, Rgb{156, 196, 238});
  cairo_paint(cr);
  // Speed lines above the bomb.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double x : {9.0, 16.0, 23.0}) {
    cairo_move_to(cr, x, 1.5);
    cairo_line_to(cr, x, x == 16.0 ? 6.0 : 8.0);
  }
  cairo_set_line_width(cr, 1.6);
  SetColour(cr, Rgb{250, 250, 250});
  cairo_stroke(cr);
  // The bomb, nose down, falling slightly to the left.
  cairo_translate(cr, 16, 17);
  // From here on coordinates are relative to the bomb and tilted by about 14 degrees: the nose at
  // (0, 14) lands near (12.5, 30.6) on the grid. Nothing undoes this, so upright details must be
  // drawn earlier.
  cairo_rotate(cr, 0.25);
  cairo_move_to(cr, -5, -6);
  cairo_line_to(cr, -7.5, -13);
  cairo_line_to(cr, 7.5, -13);
  cairo_line_to(cr, 5, -6);
  cairo_close_path(cr);
  SetColour(cr, Rgb{34, 36, 40});
  cairo_fill(cr);
  cairo_move_to(cr, -6, -6);
  cairo_line_to(cr, 6, -6);
  cairo_line_to(cr, 6, 6);
  cairo_curve_to(cr, 6, 11, 2.5, 14, 0, 14);
  cairo_curve_to(cr, -2.5, 14, -6, 11, -6, 6);
  cairo_close_path(cr);
  LinearSource(cr, -6, 0, 6, 0, Rgb{160, 164, 168}, Rgb{34, 36, 40});
  cairo_fill(cr);
  // The sides stay straight down to y = 6, where the nose starts to curve, so the band matches the
  // body's width.
  cairo_rectangle(cr, -6, 4, 12, 2);
  SetColour(cr, Rgb{240, 214, 80});
  cairo_fill(cr);
  return canvas.FinishOpaque(kIconGround);
}

IndexedIcon MakeIcon() {
  IndexedIcon icon;
  icon.palette = kIconPalette;
  const RgbImage image = DrawIcon(kIconUnits);
  for (const Rgb& c : image.pixels) {
    std::uint8_t best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < icon.palette.size(); ++i) {
      const double d = Distance(c, icon.palette[i]);
      // Strictly less, so of two equally near colours the lower index wins.
      if (d < bestDistance) {
        bestDistance = d;
        best = static_cast<std::uint8_t>(i);
      }
    }
    icon.indices.push_back(best);
  }
  return icon;
}

}  // namespace artgen
