#include <algorithm>

#include "Art.h"
#include "Canvas.h"
#include "Draw.h"

namespace artgen {
namespace {

// The city from above: streets, blocks of flat roofs, each casting a shadow to the lower right.
void City(cairo_t* cr, Random& random) {
  cairo_set_source_rgb(cr, 0.34, 0.33, 0.31);
  cairo_paint(cr);
  cairo_save(cr);
  cairo_translate(cr, 400, 300);
  cairo_rotate(cr, -0.22);
  for (double by = -520; by < 520; by += 96)
    for (double bx = -620; bx < 620; bx += 118) {
      const double bw = 100, bh = 78;
      cairo_rectangle(cr, bx, by, bw, bh);
      cairo_set_source_rgb(cr, 0.42, 0.41, 0.38);
      cairo_fill(cr);
      if (random.Unit() < 0.12) {  // a park
        for (int i = 0; i < 14; ++i) {
          cairo_arc(cr, bx + random.Range(8, bw - 8), by + random.Range(8, bh - 8),
                    random.Range(4, 9), 0, 2 * kPi);
          cairo_set_source_rgb(cr, 0.22, 0.25, 0.18);
          cairo_fill(cr);
        }
        continue;
      }
      // Split the block into buildings.
      double x = bx + 3;
      while (x < bx + bw - 8) {
        const double w = std::min(random.Range(18, 40), bx + bw - 3 - x);
        double y = by + 3;
        while (y < by + bh - 8) {
          const double h = std::min(random.Range(16, 36), by + bh - 3 - y);
          const double height = random.Range(3, 14);
          cairo_rectangle(cr, x + height * 0.6, y + height, w - 2, h - 2);
          cairo_set_source_rgba(cr, 0.08, 0.07, 0.06, 0.75);
          cairo_fill(cr);
          const double tone = random.Range(0.5, 0.82);
          cairo_rectangle(cr, x, y, w - 2, h - 2);
          cairo_set_source_rgb(cr, tone, tone * 0.98, tone * 0.93);
          cairo_fill(cr);
          cairo_rectangle(cr, x + 1.5, y + 1.5, w - 5, h - 5);
          cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
          cairo_set_line_width(cr, 1);
          cairo_stroke(cr);
          if (random.Unit() < 0.5) {  // a roof vent or water tank
            cairo_rectangle(cr, x + random.Range(3, w - 10), y + random.Range(3, h - 10), 5, 5);
            cairo_set_source_rgba(cr, 0.15, 0.14, 0.12, 0.8);
            cairo_fill(cr);
          }
          y += h;
        }
        x += w;
      }
    }
  cairo_restore(cr);
}

// A biplane seen from above, nose towards -y, about 100 units across.
void TopBiplane(cairo_t* cr, double shade) {
  const double s = shade;
  auto fill = [&](double r, double g, double b) { cairo_set_source_rgb(cr, r * s, g * s, b * s); };
  // Tailplane and fuselage.
  RoundRectPath(cr, -18, 38, 36, 9, 3);
  fill(0.42, 0.45, 0.2);
  cairo_fill(cr);
  cairo_move_to(cr, -6, -26);
  cairo_curve_to(cr, -7, -10, -6, 20, -2, 48);
  cairo_line_to(cr, 2, 48);
  cairo_curve_to(cr, 6, 20, 7, -10, 6, -26);
  cairo_close_path(cr);
  fill(0.45, 0.48, 0.22);
  cairo_fill(cr);
  // Lower wing peeking out behind the upper one, then the upper wing.
  RoundRectPath(cr, -46, 2, 92, 12, 5);
  fill(0.33, 0.36, 0.16);
  cairo_fill(cr);
  RoundRectPath(cr, -52, -10, 104, 14, 6);
  fill(0.5, 0.53, 0.25);
  cairo_fill(cr);
  for (double x = -44; x <= 44; x += 8) {
    cairo_move_to(cr, x, -9);
    cairo_line_to(cr, x, 3);
  }
  cairo_set_source_rgba(cr, 0, 0, 0, 0.15);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  for (double x : {-38.0, 38.0}) {
    StarPath(cr, x, -3, 6, 2.5);
    cairo_set_source_rgb(cr, 0.7 * s, 0.14 * s, 0.1 * s);
    cairo_fill(cr);
  }
  // Cockpit and pilot.
  EllipsePath(cr, 0, 12, 4, 5);
  cairo_set_source_rgb(cr, 0.1, 0.08, 0.06);
  cairo_fill(cr);
  cairo_arc(cr, 0, 12, 2.6, 0, 2 * kPi);
  cairo_set_source_rgb(cr, 0.45, 0.3, 0.18);
  cairo_fill(cr);
  // Cowling and the blur of the propeller.
  EllipsePath(cr, 0, -26, 7, 4);
  cairo_set_source_rgb(cr, 0.25, 0.25, 0.24);
  cairo_fill(cr);
  EllipsePath(cr, 0, -31, 22, 2.2);
  cairo_set_source_rgba(cr, 0.85, 0.82, 0.75, 0.35);
  cairo_fill(cr);
}

void Blast(cairo_t* cr, Random& random, double x, double y, double r) {
  // Smoke rolling away from the fire.
  for (int i = 0; i < 22; ++i) {
    const double a = random.Range(-2.6, -0.4), d = random.Range(0.3, 1.8) * r;
    const double br = random.Range(0.25, 0.55) * r;
    cairo_arc(cr, x + std::cos(a) * d, y + std::sin(a) * d, br, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.12, 0.1, 0.09, random.Range(0.25, 0.5));
    cairo_fill(cr);
  }
  for (int i = 0; i < 14; ++i) {
    const double a = random.Range(0, 2 * kPi), d = random.Range(0, 0.6) * r;
    const double br = random.Range(0.3, 0.55) * r;
    cairo_arc(cr, x + std::cos(a) * d, y + std::sin(a) * d, br, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.95, 0.9, 0.75, 0.5);
    cairo_fill(cr);
  }
  // Debris flung outwards.
  for (int i = 0; i < 26; ++i) {
    const double a = random.Range(0, 2 * kPi), d0 = random.Range(0.5, 0.9) * r,
                 d1 = d0 + random.Range(0.3, 1.1) * r;
    cairo_move_to(cr, x + std::cos(a) * d0, y + std::sin(a) * d0);
    cairo_line_to(cr, x + std::cos(a) * d1, y + std::sin(a) * d1);
    cairo_set_line_width(cr, random.Range(0.8, 2.0));
    cairo_set_source_rgba(cr, 0.95, 0.85, 0.6, 0.7);
    cairo_stroke(cr);
  }
}

// Fire laid over the toned picture, so the blasts keep their heat.
void FireGlow(cairo_t* cr, double x, double y, double r) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r * 1.6);
  cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.96, 0.8, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 0.2, 1.0, 0.72, 0.3, 0.8);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 0.85, 0.35, 0.1, 0.4);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.2, 0.05, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, r * 1.6, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

Rgb Sepia(Rgb c) {
  const double l = (0.3 * c.r + 0.59 * c.g + 0.11 * c.b) / 255.0;
  const Rgb dark{26, 16, 8}, mid{150, 110, 66}, light{246, 228, 196};
  return l < 0.5 ? Mix(dark, mid, l * 2) : Mix(mid, light, (l - 0.5) * 2);
}

}  // namespace

RgbImage MakeSplash() {
  Random random(0x5B1A5);
  RgbImage toned;
  {
    Canvas canvas(800, 600);
    cairo_t* cr = canvas.cr();
    City(cr, random);
    Blast(cr, random, 560, 380, 46);
    Blast(cr, random, 250, 300, 36);
    // The plane's shadow on the roofs, then the plane, banking to the left.
    for (int shadow = 1; shadow >= 0; --shadow) {
      cairo_save(cr);
      cairo_translate(cr, 430 + shadow * 70, 200 + shadow * 110);
      cairo_rotate(cr, -0.75);
      cairo_scale(cr, 1.9 * 0.82, 1.9);
      if (shadow) {
        cairo_push_group(cr);
        TopBiplane(cr, 0.0);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.45);
      } else {
        TopBiplane(cr, 1.0);
      }
      cairo_restore(cr);
    }
    toned = canvas.FinishOpaque(Rgb{0, 0, 0});
    for (Rgb& c : toned.pixels) c = Sepia(c);
  }
  Canvas canvas(800, 600);
  cairo_t* cr = canvas.cr();
  cairo_surface_t* base = ToSurface(toned);
  cairo_set_source_surface(cr, base, 0, 0);
  cairo_paint(cr);
  cairo_surface_destroy(base);
  FireGlow(cr, 560, 380, 40);
  FireGlow(cr, 250, 300, 30);
  // Vignette.
  cairo_pattern_t* v = cairo_pattern_create_radial(400, 300, 180, 400, 300, 520);
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0.04, 0.02, 0, 0.88);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);
  // Scan lines: every other row a shade darker.
  for (int y = 1; y < 600; y += 2) cairo_rectangle(cr, 0, y, 800, 1);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
  cairo_fill(cr);
  // The title, in white capitals worn by scratches and specks.
  cairo_push_group(cr);
  canvas.TextPath("VORTAN", Face::SansBold, 124, 34, 566);
  cairo_set_source_rgb(cr, 0.97, 0.96, 0.93);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  for (int i = 0; i < 260; ++i) {
    const double x = random.Range(30, 560), y = random.Range(470, 570);
    if (random.Unit() < 0.6) {
      cairo_arc(cr, x, y, random.Range(0.5, 2.2), 0, 2 * kPi);
      cairo_set_source_rgba(cr, 0, 0, 0, random.Range(0.5, 1));
      cairo_fill(cr);
    } else {
      const double a = random.Range(-0.4, 0.4) + (random.Unit() < 0.3 ? kPi / 2 : 0);
      const double len = random.Range(6, 40);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + std::cos(a) * len, y + std::sin(a) * len);
      cairo_set_line_width(cr, random.Range(0.6, 1.6));
      cairo_set_source_rgba(cr, 0, 0, 0, random.Range(0.5, 1));
      cairo_stroke(cr);
    }
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pattern_t* title = cairo_pop_group(cr);
  cairo_save(cr);
  cairo_translate(cr, 4, 5);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  cairo_mask(cr, title);
  cairo_restore(cr);
  cairo_set_source(cr, title);
  cairo_paint(cr);
  cairo_pattern_destroy(title);
  // The maker's notice at the lower right.
  const char* notice = "\xC2\xA9 Brass Owl Studio";
  const Canvas::Extents e = canvas.Measure(notice, Face::Sans, 13);
  canvas.TextPath(notice, Face::Sans, 13, 778 - e.advance, 578);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_fill(cr);
  RgbImage image = canvas.FinishOpaque(Rgb{0, 0, 0});
  Grain(image, random, 7);
  return image;
}

}  // namespace artgen
