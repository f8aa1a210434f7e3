/*
 * Draws building storeys as opaque wall tiles 32 pixels high, 62 or 64 wide. Each is built from
 * back to front: wall surface, windows and trim, then the edge shading over everything, after
 * which the canvas is flattened. Grain goes on the finished tile, except for the brick one, where
 * it is applied to the bare wall before cairo draws on it. The plaster and brick tiles are finally
 * moved off their key colour. Random numbers come from a constant seed per tile.
 */
#include <algorithm>

#include "Art.h"
#include "Canvas.h"
#include "Draw.h"

namespace artgen {
namespace {

// Storeys fill their whole rectangle: stacked, they make a building, so every storey carries
// a slab line at its foot and a darker edge left and right where the walls turn away.
void WallShading(cairo_t* cr, double width, double height) {
  // Callers run this after windows and trim are drawn, so that these darken along with the wall.
  // On a 62 pixel wall the fades take up the left 3.7 and the right 6.2 pixels.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, width, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.0, 0, 0, 0, 0.28);
  cairo_pattern_add_color_stop_rgba(p, 0.06, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 0.9, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 1.0, 0, 0, 0, 0.34);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// A window of glass with a sky reflection, in a frame.
void Window(cairo_t* cr, double x, double y, double w, double h, Rgb frame, Rgb glassTop,
            Rgb glassBottom, double frameWidth) {
  // The frame is simply a full rectangle that the glass leaves visible around its border, so w and
  // h must exceed twice frameWidth. A 10 by 11 window with a frame of 1.5 has glass of 7 by 8.
  cairo_rectangle(cr, x, y, w, h);
  SetColour(cr, frame);
  cairo_fill(cr);
  const double gx = x + frameWidth, gy = y + frameWidth;
  const double gw = w - 2 * frameWidth, gh = h - 2 * frameWidth;
  cairo_rectangle(cr, gx, gy, gw, gh);
  LinearSource(cr, gx, gy, gx + gw * 0.6, gy + gh, glassTop, glassBottom);
  cairo_fill(cr);
  // A reflection streak across the pane.
  cairo_move_to(cr, gx + gw * 0.15, gy + gh);
  cairo_line_to(cr, gx + gw * 0.55, gy);
  cairo_line_to(cr, gx + gw * 0.75, gy);
  cairo_line_to(cr, gx + gw * 0.35, gy + gh);
  cairo_close_path(cr);
  // The streak's slanted sides are parallel, each 40 percent of the pane's width across, and its
  // corners lie on the pane's edges, so no clipping is needed.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
  cairo_fill(cr);
  // Shadow of the lintel on the glass.
  cairo_rectangle(cr, gx, gy, gw, 1.2);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  cairo_fill(cr);
}

RgbImage PlasterStorey(Rgb plaster, std::uint64_t seed, Rgb key) {
  Canvas canvas(62, 32);
  cairo_t* cr = canvas.cr();
  cairo_rectangle(cr, 0, 0, 62, 32);
  SetColour(cr, plaster);
  cairo_fill(cr);
  // Weather stains under the sills.
  for (double x : {7.0, 26.0, 45.0})
    for (double y : {14.0, 28.0}) {
      // Stains begin at the foot of each window, 3 + 11 = 14 and 17 + 11 = 28. They are painted
      // before the windows, sills and slab, which cover parts of them.
      cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + 4);
      cairo_pattern_add_color_stop_rgba(p, 0, 0.25, 0.18, 0.1, 0.22);
      cairo_pattern_add_color_stop_rgba(p, 1, 0.25, 0.18, 0.1, 0);
      cairo_set_source(cr, p);
      cairo_rectangle(cr, x + 1, y, 8, 4);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    }
  const Rgb frame{226, 222, 210};  // off-white: pure white is the key
  for (double x : {7.0, 26.0, 45.0})
    for (double y : {3.0, 17.0}) {
      Window(cr, x, y, 10, 11, frame, Rgb{96, 128, 160}, Rgb{34, 44, 62}, 1.5);
      // The bar is one pixel wide in the middle of the ten, and as tall as the glass, 11 - 2 * 1.5
      // = 8.
      cairo_rectangle(cr, x + 4.5, y + 1.5, 1, 8);  // glazing bar
      SetColour(cr, frame);
      cairo_fill(cr);
      cairo_rectangle(cr, x - 0.5, y + 11, 11, 1.4);  // sill
      SetColour(cr, Shade(frame, 0.86));
      cairo_fill(cr);
    }
  // Floor slab at the foot and a thin shadow line under the storey above.
  cairo_rectangle(cr, 0, 29.5, 62, 2.5);
  SetColour(cr, Shade(plaster, 0.74));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 29.5, 62, 0.8);
  SetColour(cr, Mix(plaster, frame, 0.5));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 0, 62, 1);
  SetColour(cr, Shade(plaster, 0.84));
  cairo_fill(cr);
  WallShading(cr, 62, 32);
  RgbImage image = canvas.FinishOpaque(plaster);
  Random random(seed);
  Grain(image, random, 5);
  // This has to follow the grain, which alters pixels and could itself turn one into the key
  // colour.
  AvoidKey(image, key);
  return image;
}

}  // namespace

RgbImage MakeOrangeStorey() {
  return PlasterStorey(Rgb{222, 150, 92}, 0xB055, KeyOf("boss.bmp"));
}
RgbImage MakeYellowStorey() {
  return PlasterStorey(Rgb{232, 214, 142}, 0x6B055, KeyOf("gboss.bmp"));
}

RgbImage MakeBrickStorey() {
  RgbImage image(62, 32);
  Random random(0xB21C);
  const Rgb mortar{168, 156, 142};
  // Courses of four rows: three of brick, one of mortar; bricks 8 wide, every other course
  // offset by half a brick.
  for (int course = 0; course * 4 < 32; ++course) {
    const int offset = course % 2 == 0 ? 0 : 4;
    std::vector<Rgb> bricks;
    // Ten bricks are enough for any course, as the highest index used below is (61 + 8) / 8 = 8.
    // One brightness per brick scales all three channels, while warm shifts only red and green.
    for (int i = 0; i < 10; ++i) {
      const double v = random.Range(0.82, 1.08);
      const double warm = random.Range(-1, 1);
      bricks.push_back(
          {ClampByte((168 + warm * 12) * v), ClampByte((72 + warm * 6) * v), ClampByte(50 * v)});
    }
    for (int row = 0; row < 4; ++row) {
      const int y = course * 4 + row;
      for (int x = 0; x < 62; ++x) {
        // Adding 8 keeps bx positive when the offset is 4, so the division and remainder need no
        // care for negative values. In an even course joints fall at x = 0, 8, 16; in an odd one
        // at x = 4, 12, 20. That leaves seven pixels of brick between joints.
        const int bx = x + 8 - offset;
        const bool joint = row == 3 || bx % 8 == 0;
        image.At(x, y) = joint ? mortar : bricks[static_cast<std::size_t>(bx / 8)];
      }
    }
  }
  // Grain comes before the stone and windows, so only the brickwork is speckled and the trim stays
  // smooth.
  Grain(image, random, 6);
  // The pixels are turned into a surface so that cairo can use them as the background of a new
  // canvas.
  cairo_surface_t* base = ToSurface(image);
  Canvas canvas(62, 32);
  cairo_t* cr = canvas.cr();
  cairo_set_source_surface(cr, base, 0, 0);
  cairo_paint(cr);
  cairo_surface_destroy(base);
  const Rgb stone{206, 190, 162};
  // Decorative bands: a dentil band above, a plain stone band below.
  cairo_rectangle(cr, 0, 0, 62, 4);
  SetColour(cr, stone);
  cairo_fill(cr);
  // The last tooth starts at x = 61 and is cut by the tile's edge after one pixel.
  for (int x = 1; x < 62; x += 4) {
    cairo_rectangle(cr, x, 2.5, 2, 1.5);
    SetColour(cr, Shade(stone, 0.68));
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0, 4, 62, 0.8);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 27.5, 62, 4.5);
  SetColour(cr, Shade(stone, 0.92));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 27.5, 62, 0.8);
  SetColour(cr, Mix(stone, Rgb{240, 230, 210}, 0.5));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 31, 62, 1);
  SetColour(cr, Shade(stone, 0.6));
  cairo_fill(cr);
  // Three windows of three panes, with stone lintels and sills.
  const Rgb frame{214, 206, 190};
  for (double x : {5.0, 24.0, 43.0}) {
    cairo_rectangle(cr, x - 1, 7, 16, 2);
    SetColour(cr, stone);
    cairo_fill(cr);
    Window(cr, x, 9, 14, 15, frame, Rgb{104, 136, 168}, Rgb{30, 40, 58}, 1.2);
    // The glass runs from x + 1.2 to x + 12.8; bars 0.9 wide at these places split it into panes
    // of 3.4, 3.1 and 3.3.
    for (double bar : {x + 4.6, x + 8.6}) {
      cairo_rectangle(cr, bar, 10, 0.9, 13);
      SetColour(cr, frame);
      cairo_fill(cr);
    }
    cairo_rectangle(cr, x - 1, 24, 16, 1.6);
    SetColour(cr, stone);
    cairo_fill(cr);
  }
  WallShading(cr, 62, 32);
  RgbImage out = canvas.FinishOpaque(mortar);
  // Blended edges and shading produce new colours, so the check is made on the flattened result.
  AvoidKey(out, KeyOf("bboss.bmp"));
  return out;
}

RgbImage MakeStoneStorey() {
  Canvas canvas(62, 32);
  cairo_t* cr = canvas.cr();
  const Rgb stone{218, 214, 202};
  cairo_rectangle(cr, 0, 0, 62, 32);
  SetColour(cr, stone);
  cairo_fill(cr);
  // Ashlar joints.
  cairo_set_line_width(cr, 0.6);
  SetColour(cr, Shade(stone, 0.8), 0.8);
  for (double y : {8.0, 16.0, 24.0}) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 62, y);
  }
  // All three joints are in one path and stroked together; the windows drawn next hide the parts
  // that cross them.
  cairo_stroke(cr);
  // Two rows of four blue-glass windows.
  const Rgb frame{150, 146, 136};
  for (int i = 0; i < 4; ++i) {
    // Windows start at 5, 19, 33 and 47. The last ends at 57, which leaves 5 pixels on the right
    // as on the left.
    const double x = 5 + i * 14;
    for (double y : {3.0, 17.0}) {
      Window(cr, x, y, 10, 10, frame, Rgb{122, 170, 222}, Rgb{40, 82, 148}, 1.2);
      cairo_rectangle(cr, x - 0.5, y + 10, 11, 1.4);
      SetColour(cr, Shade(stone, 0.9));
      cairo_fill(cr);
    }
  }
  cairo_rectangle(cr, 0, 30, 62, 2);
  SetColour(cr, Shade(stone, 0.72));
  cairo_fill(cr);
  WallShading(cr, 62, 32);
  RgbImage image = canvas.FinishOpaque(stone);
  Random random(0xA5);
  Grain(image, random, 4);
  return image;
}

RgbImage MakeArchStorey() {
  Canvas canvas(64, 32);
  cairo_t* cr = canvas.cr();
  const Rgb stone{220, 196, 156};
  cairo_rectangle(cr, 0, 0, 64, 32);
  SetColour(cr, stone);
  cairo_fill(cr);
  // Cornice: a projecting moulding along the top with its shadow beneath.
  cairo_rectangle(cr, 0, 0, 64, 2);
  SetColour(cr, Shade(stone, 1.06));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 2, 64, 2);
  SetColour(cr, Shade(stone, 0.82));
  cairo_fill(cr);
  for (int x = 1; x < 64; x += 4) {
    cairo_rectangle(cr, x, 4, 2, 1.5);
    SetColour(cr, Shade(stone, 0.7));
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0, 5.5, 64, 1.5);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
  cairo_fill(cr);
  // Four dark arched windows with keystones.
  for (int i = 0; i < 4; ++i) {
    const double x = 5.5 + i * 14.5;
    const double w = 9, top = 10, bottom = 27;
    // The surround is the window's outline grown by 1.2 and painted first, so the glass leaves a
    // rim of it visible. With y pointing down, the arc from pi to 2 pi passes over the top: its
    // centre is at 10 + 4.5 = 14.5 and the opening's crown at y = 10.
    cairo_move_to(cr, x - 1.2, bottom);
    cairo_line_to(cr, x - 1.2, top + w / 2);
    cairo_arc(cr, x + w / 2, top + w / 2, w / 2 + 1.2, kPi, 2 * kPi);
    cairo_line_to(cr, x + w + 1.2, bottom);
    cairo_close_path(cr);
    SetColour(cr, Shade(stone, 0.8));
    cairo_fill(cr);
    cairo_move_to(cr, x, bottom);
    cairo_line_to(cr, x, top + w / 2);
    cairo_arc(cr, x + w / 2, top + w / 2, w / 2, kPi, 2 * kPi);
    cairo_line_to(cr, x + w, bottom);
    cairo_close_path(cr);
    LinearSource(cr, x, top, x + w, bottom, Rgb{58, 64, 80}, Rgb{20, 20, 28});
    cairo_fill(cr);
    // The keystone spans y = 8.5 to 11 and so straddles the crown of the arch.
    cairo_rectangle(cr, x + w / 2 - 1, top - 1.5, 2, 2.5);
    SetColour(cr, Shade(stone, 1.08));
    cairo_fill(cr);
    cairo_rectangle(cr, x - 1.5, bottom, w + 3, 1.5);
    SetColour(cr, Shade(stone, 0.9));
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0, 30, 64, 2);
  SetColour(cr, Shade(stone, 0.74));
  cairo_fill(cr);
  WallShading(cr, 64, 32);
  RgbImage image = canvas.FinishOpaque(stone);
  Random random(0x3B);
  Grain(image, random, 4);
  return image;
}

}  // namespace artgen
