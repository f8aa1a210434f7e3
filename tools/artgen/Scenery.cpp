/*
 * Paints the sky, the ground strip and the instrument panel. Sky and panel are drawn as Cairo
 * shapes and then grained as pixels, while the ground is computed pixel by pixel and handed to the
 * panel as its top edge. Each picture seeds its own generator with a constant and draws from it in
 * sequence, so adding, removing or reordering a random call changes everything drawn after it in
 * that picture.
 */
#include <algorithm>

#include "Art.h"
#include "Canvas.h"
#include "Draw.h"

namespace artgen {
namespace {

// A fluffy cloud: clustered puffs, sunlit on top and shaded blue-grey underneath.
void Cloud(cairo_t* cr, Random& random, double cx, double cy, double width, double height) {
  const int puffs = static_cast<int>(width / 7);
  for (int pass = 0; pass < 2; ++pass) {
    // Both passes start from the same generator state, so each sunlit puff lands exactly on its
    // shaded one.
    Random local = random;
    for (int i = 0; i < puffs; ++i) {
      const double u = local.Signed();
      const double x = cx + u * width * 0.5;
      // Puffs are biggest and highest in the middle: before the random factor the radius is 0.77
      // of the height at u = 0 and 0.32 at u = 1 or -1.
      const double hump = 1.0 - u * u;
      const double r = height * (0.32 + 0.45 * hump) * local.Range(0.7, 1.1);
      const double y = cy - hump * height * 0.35 + local.Range(-0.1, 0.15) * height;
      cairo_arc(cr, x, y, r, 0, 2 * kPi);
      if (pass == 0) {
        // The shaded underside, drawn first and slightly lower.
        cairo_set_source_rgba(cr, 0.70, 0.76, 0.86, 1);
        cairo_fill(cr);
        cairo_arc(cr, x, y + r * 0.15, r, 0, 2 * kPi);
        cairo_fill(cr);
      } else {
        cairo_pattern_t* p =
            cairo_pattern_create_radial(x - r * 0.3, y - r * 0.5, r * 0.1, x, y, r);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.75, 0.93, 0.95, 0.98, 1);
        // The rim fades to transparent, letting the shade of the first pass show between the
        // puffs.
        cairo_pattern_add_color_stop_rgba(p, 1, 0.84, 0.88, 0.94, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
      }
    }
    // The caller's generator moves on only after the second pass; without this the next cloud
    // would repeat the same random sequence.
    if (pass == 1) random = local;
  }
}

}  // namespace

RgbImage MakeSky() {
  Canvas canvas(800, 600);
  cairo_t* cr = canvas.cr();
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 600);
  AddStop(p, 0.0, Rgb{52, 92, 168});
  AddStop(p, 0.45, Rgb{104, 144, 208});
  // This stop falls at row 432, just above the base of the skyline at 437.
  AddStop(p, 0.72, kLowSky);
  AddStop(p, 1.0, Rgb{196, 214, 236});
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  // A faint distant skyline in the haze above the ground.
  Random random(0x5C1);
  cairo_move_to(cr, 0, 440);
  double x = 0;
  // The last block may run past column 800, which keeps the closing edge of the outline off the
  // canvas.
  while (x < 800) {
    const double w = random.Range(14, 40);
    const double h = random.Range(10, 46);
    cairo_line_to(cr, x, 437 - h);
    cairo_line_to(cr, x + w, 437 - h);
    x += w;
  }
  cairo_line_to(cr, 800, 440);
  cairo_close_path(cr);
  SetColour(cr, Rgb{150, 176, 212}, 0.55);
  cairo_fill(cr);
  // Clouds along the top.
  const double clouds[][4] = {{90, 58, 150, 40},
                              {300, 34, 110, 30},
                              {470, 80, 190, 46},
                              {660, 40, 130, 34},
                              {770, 96, 90, 26}};
  for (const auto& c : clouds) Cloud(cr, random, c[0], c[1], c[2], c[3]);
  RgbImage image = canvas.FinishOpaque(Rgb{52, 92, 168});
  Grain(image, random, 1.2);  // breaks up banding in the long gradient
  return image;
}

// Rows 0 and 1 are flat earth colours, row 2 is the shadowed edge of the paving, rows 3 to 9 are
// plain paving and rows 10 to 15 fade out.
RgbImage MakeGround() {
  RgbImage image(800, 16);
  Random random(0x6E0);
  // Paving slabs of uneven lengths.
  std::vector<int> joints;
  for (int x = random.Below(30); x < 800; x += 26 + random.Below(22)) joints.push_back(x);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 800; ++x) {
      Rgb c;
      if (y == 0) {
        c = {132, 94, 58};
      } else if (y == 1) {
        c = {104, 72, 44};
      } else {
        const double n = random.Signed();
        c = {ClampByte(124 + n * 8), ClampByte(114 + n * 8), ClampByte(100 + n * 7)};
        if (std::find(joints.begin(), joints.end(), x) != joints.end()) c = Shade(c, 0.7);
        if (y == 2) c = Shade(c, 0.85);  // shadow of the kerb
        // Six lower rows fade to black.
        if (y >= 10) c = Shade(c, std::pow((15.0 - y) / 6.0, 1.4));
      }
      // The fade factor applied above runs from (5/6)^1.4, about 0.77, in row 10 to 0 in row 15.
      image.At(x, y) = c;
    }
  // Pebbles and cracks.
  for (int i = 0; i < 140; ++i) {
    const int x = random.Below(800);
    // Rows 3 to 9 only, clear of both the kerb shadow and the fade. A pixel picked twice is shaded
    // twice.
    const int y = 3 + random.Below(7);
    image.At(x, y) = Shade(image.At(x, y), random.Range(0.6, 1.25));
  }
  // The strip is also the top of the instrument panel, so it avoids both keys.
  AvoidKey(image, KeyOf("ground.bmp"));
  AvoidKey(image, KeyOf("pribori.bmp"));
  return image;
}

// The plates start at row 16; the rows above are left for the ground strip, which must be 800 by
// 16 to fill them.
RgbImage MakePanel(const RgbImage& ground) {
  Canvas canvas(800, 162);
  cairo_t* cr = canvas.cr();
  const Rgb plate{60, 62, 66};
  Random random(0x9A7E1);
  for (int i = 0; i < 2; ++i) {
    // The plates span columns 0 to 399 and 401 to 800, leaving a two-pixel gap for the seam.
    const double x0 = i == 0 ? 0 : 401, x1 = i == 0 ? 399 : 800;
    cairo_rectangle(cr, x0, 16, x1 - x0, 146);
    LinearSource(cr, 0, 16, 0, 162, Shade(plate, 1.1), Shade(plate, 0.8));
    cairo_fill(cr);
    // Bevelled edges.
    cairo_rectangle(cr, x0, 16, x1 - x0, 1.5);
    SetColour(cr, Shade(plate, 1.5));
    cairo_fill(cr);
    cairo_rectangle(cr, x0, 160, x1 - x0, 2);
    SetColour(cr, Shade(plate, 0.5));
    cairo_fill(cr);
    cairo_rectangle(cr, x0, 16, 1.5, 146);
    SetColour(cr, Shade(plate, 1.35));
    cairo_fill(cr);
    cairo_rectangle(cr, x1 - 1.5, 16, 1.5, 146);
    SetColour(cr, Shade(plate, 0.55));
    cairo_fill(cr);
    // Rivets along the edges.
    for (double x = x0 + 10; x < x1 - 6; x += 24)
      for (double y : {22.0, 155.0}) {
        cairo_arc(cr, x, y, 2.0, 0, 2 * kPi);
        // The highlight sits up and to the left, matching the bevels, which are bright on the top
        // and left edges and dark on the others.
        cairo_pattern_t* p = cairo_pattern_create_radial(x - 0.7, y - 0.7, 0, x, y, 2.0);
        AddStop(p, 0, Shade(plate, 1.9));
        AddStop(p, 1, Shade(plate, 0.6));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
      }
  }
  // The seam between the two plates.
  cairo_rectangle(cr, 399, 16, 2, 146);
  SetColour(cr, Rgb{18, 18, 20});
  cairo_fill(cr);
  // Wear: scratches and rubbed patches.
  for (int i = 0; i < 90; ++i) {
    // A scratch can end up to 30 * sin(0.5), about 14 pixels, above its start and so cross row 16;
    // the pasted strip hides that part.
    const double x = random.Range(4, 796), y = random.Range(26, 152);
    const double a = random.Range(-0.5, 0.5), len = random.Range(4, 30);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(a) * len, y + std::sin(a) * len);
    cairo_set_line_width(cr, random.Range(0.4, 0.9));
    cairo_set_source_rgba(cr, 0.75, 0.76, 0.78, random.Range(0.08, 0.3));
    cairo_stroke(cr);
  }
  for (int i = 0; i < 14; ++i) {
    const double x = random.Range(30, 770), y = random.Range(40, 140), r = random.Range(12, 40);
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.5, 0.5, 0.52, 0.12);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.5, 0.5, 0.52, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  RgbImage image = canvas.FinishOpaque(plate);
  Grain(image, random, 3, 0, 16, 800, 162);
  // Pasted after the drawing and the grain, so that neither marks the strip and it keeps the
  // pixels it was given.
  Paste(image, ground, 0, 0);
  // Has to come last: blending and grain can produce the key colour by chance, and such pixels
  // would be left out as transparent when the panel is drawn.
  AvoidKey(image, KeyOf("pribori.bmp"));
  return image;
}

}  // namespace artgen
