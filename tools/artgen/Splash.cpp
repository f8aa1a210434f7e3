/*
 * Paints the 800 by 600 splash picture in two passes. The first draws city, smoke and aeroplane on
 * one canvas, flattens it and maps each pixel to a brown scale. The second lays that image down as
 * background and adds fires, darkening, title and notice, which keep their own colours because
 * they come after the toning. One random stream runs through the city, the smoke, the title wear
 * and the final grain in turn, so an extra or missing draw early on changes all that follows.
 */
#include <algorithm>

#include "Art.h"
#include "Canvas.h"
#include "Clouds.h"
#include "Draw.h"
#include "Noise.h"

namespace artgen {
namespace {

// The city from above: dark streets, blocks of flat roofs of many heights, each casting a
// shadow to the lower right, and here and there a square of trees.
void City(cairo_t* cr, Random& random, const ValueNoise& noise) {
  cairo_set_source_rgb(cr, 0.2, 0.19, 0.18);
  cairo_paint(cr);
  cairo_save(cr);
  cairo_translate(cr, 400, 300);
  cairo_rotate(cr, -0.22);
  // The origin now sits at the picture's centre. Because of the tilt the grid must overshoot the
  // canvas, whose half extents become about 456 by 380 in these coordinates. Steps of 122 and 92
  // against blocks of 108 by 80 leave streets 14 and 12 wide.
  for (double by = -560; by < 560; by += 92)
    for (double bx = -660; bx < 660; bx += 122) {
      const double bw = 108, bh = 80;
      cairo_rectangle(cr, bx, by, bw, bh);
      cairo_set_source_rgb(cr, 0.3, 0.29, 0.27);
      cairo_fill(cr);
      if (random.Unit() < 0.04) {  // a square of trees
        for (int i = 0; i < 40; ++i) {
          const double x = bx + random.Range(6, bw - 6), y = by + random.Range(6, bh - 6);
          const double r = random.Range(3, 7);
          cairo_arc(cr, x + 2, y + 3, r, 0, 2 * kPi);
          cairo_set_source_rgba(cr, 0.05, 0.05, 0.04, 0.6);
          cairo_fill(cr);
          cairo_arc(cr, x, y, r, 0, 2 * kPi);
          // Sampling at a tenth of the position gives neighbouring trees similar tones and takes
          // nothing from the random stream.
          const double tone = 0.3 + 0.25 * noise.At(x * 0.1, y * 0.1);
          cairo_set_source_rgb(cr, tone, tone * 1.05, tone * 0.85);
          cairo_fill(cr);
        }
        continue;
      }
      // Split the block into buildings of different heights.
      double x = bx + 3;
      // The width is cut to what is left before bx + 105, so the last roof ends exactly there.
      // Stopping at bx + 100 leaves more than 5 units for that roof: from x = bx + 99 the width is
      // 6. The inner loop does the same downwards.
      while (x < bx + bw - 8) {
        const double w = std::min(random.Range(16, 44), bx + bw - 3 - x);
        double y = by + 3;
        while (y < by + bh - 8) {
          const double h = std::min(random.Range(14, 40), by + bh - 3 - y);
          // Only the shadow uses the height: 10 moves it 7 right and 10 down. Shadows point
          // towards roofs that are drawn later and paint over them, so they show in gaps and on
          // streets.
          const double height = random.Range(2, 16);
          cairo_rectangle(cr, x + height * 0.7, y + height, w - 2, h - 2);
          cairo_set_source_rgba(cr, 0.02, 0.02, 0.02, 0.7);
          cairo_fill(cr);
          const double tone = random.Range(0.42, 0.78);
          cairo_rectangle(cr, x, y, w - 2, h - 2);
          cairo_set_source_rgb(cr, tone, tone * 0.97, tone * 0.92);
          cairo_fill(cr);
          // Parapet: a lit edge top and left, a dark one bottom and right.
          cairo_move_to(cr, x + 0.5, y + h - 2.5);
          cairo_line_to(cr, x + 0.5, y + 0.5);
          cairo_line_to(cr, x + w - 2.5, y + 0.5);
          cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
          cairo_set_line_width(cr, 1);
          cairo_stroke(cr);
          cairo_move_to(cr, x + w - 2.5, y + 0.5);
          cairo_line_to(cr, x + w - 2.5, y + h - 2.5);
          cairo_line_to(cr, x + 0.5, y + h - 2.5);
          cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
          cairo_stroke(cr);
          const int fittings = random.Below(3);
          // The size test keeps the ranges from turning inside out: at w = 14 the upper bound w -
          // 11 would equal the lower bound 3. It also keeps a fitting of up to 7 units within the
          // roof, which ends at w - 2.
          for (int i = 0; i < fittings && w > 14 && h > 14; ++i) {  // vents, tanks, skylights
            const double fx = x + random.Range(3, w - 11), fy = y + random.Range(3, h - 11);
            const double size = random.Range(3, 7);
            cairo_rectangle(cr, fx + 1.5, fy + 1.5, size, size);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
            cairo_fill(cr);
            cairo_rectangle(cr, fx, fy, size, size);
            cairo_set_source_rgb(cr, tone * 1.15, tone * 1.12, tone * 1.05);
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
  // A shade of 0 turns these colours black for the shadow, and 1.35 brightens them for the plane;
  // cairo clamps components that pass 1.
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
  // The raised wing catches the light, the lowered one falls into shade.
  RoundRectPath(cr, -52, -10, 104, 14, 6);
  cairo_pattern_t* span = cairo_pattern_create_linear(-52, 0, 52, 0);
  cairo_pattern_add_color_stop_rgb(span, 0, 0.36 * s, 0.38 * s, 0.17 * s);
  cairo_pattern_add_color_stop_rgb(span, 1, 0.62 * s, 0.65 * s, 0.33 * s);
  cairo_set_source(cr, span);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(span);
  cairo_set_source_rgba(cr, 0.9 * s, 0.9 * s, 0.8 * s, 0.5);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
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

// A plume of smoke drifting away from a fire, in the toned picture.
void SmokePlume(cairo_t* cr, Random& random, double x, double y, double r) {
  // Each puff draws a distance along the drift that also sets its spread and tone: at 1 it lies
  // 3.2 r to the right and 1.6 r up, scattered more widely, lighter and half as opaque. For r =
  // 75.4 that is about 241 right and 121 up.
  for (int i = 0; i < 40; ++i) {
    const double along = random.Unit();
    const double px = x + along * r * 3.2 + random.Signed() * r * 0.4 * (0.4 + along);
    const double py = y - along * r * 1.6 + random.Signed() * r * 0.4 * (0.4 + along);
    const double pr = r * (0.35 + along * 0.5) * random.Range(0.6, 1.0);
    cairo_pattern_t* p = cairo_pattern_create_radial(px, py, 0, px, py, pr);
    const double grey = 0.35 + 0.3 * along;
    cairo_pattern_add_color_stop_rgba(p, 0, grey, grey * 0.97, grey * 0.92,
                                      0.55 * (1 - along * 0.5));
    cairo_pattern_add_color_stop_rgba(p, 1, grey, grey * 0.97, grey * 0.92, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, px, py, pr, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

// A fireball among the roofs, in its own colours over the toned picture, with the light it
// throws on the streets around it.
void Fireball(cairo_t* cr, const ValueNoise& noise, double x, double y, double r) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, r * 3);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.62, 0.22, 0.55);
  cairo_pattern_add_color_stop_rgba(glow, 0.4, 0.9, 0.42, 0.12, 0.22);
  cairo_pattern_add_color_stop_rgba(glow, 1, 0.6, 0.25, 0.05, 0);
  cairo_set_source(cr, glow);
  // Adding makes the glow brighten the roofs instead of covering them. The operator must return to
  // OVER before the fire is painted, or its smoke would brighten too.
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_arc(cr, x, y, r * 3, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const int size = static_cast<int>(r * 2.6);
  Canvas fire(size, size);
  const CloudCell cloud{size / 2.0, size / 2.0, r, 1.0, 0.0, 0.0, 0.9, 2.4, x * 0.01, -0.15, 1.9};
  const std::vector<Stop> ramp = {{0.0, Rgb{120, 46, 18}},
                                  {0.35, Rgb{200, 80, 22}},
                                  {0.6, Rgb{242, 138, 34}},
                                  {0.85, Rgb{255, 210, 96}},
                                  {1.0, Rgb{255, 248, 214}}};
  DrawCloudCell(fire, noise, cloud, ramp, Rgb{70, 44, 28});
  cairo_set_source_surface(cr, fire.surface(), x - size / 2.0, y - size / 2.0);
  cairo_paint(cr);
}

Rgb Sepia(Rgb c) {
  // Brightness from 0 to 1 walks two straight pieces that meet at mid, so there is no jump at 0.5.
  // Grey 64 gives l = 0.25 and lands halfway between dark and mid, near (88, 63, 37).
  const double l = (0.3 * c.r + 0.59 * c.g + 0.11 * c.b) / 255.0;
  const Rgb dark{26, 16, 8}, mid{150, 110, 66}, light{246, 228, 196};
  return l < 0.5 ? Mix(dark, mid, l * 2) : Mix(mid, light, (l - 0.5) * 2);
}

}  // namespace

RgbImage MakeSplash() {
  Random random(0x5B1A5);
  const ValueNoise noise(0x5B1A5);
  // Centre x, centre y and radius of each fire. Both passes read this table, which keeps the toned
  // smoke rising from where the coloured fire is painted later.
  constexpr double kFires[2][3] = {{580, 392, 58}, {226, 300, 42}};
  RgbImage toned;
  {
    Canvas canvas(800, 600);
    cairo_t* cr = canvas.cr();
    City(cr, random, noise);
    for (const auto& f : kFires) SmokePlume(cr, random, f[0], f[1], f[2] * 1.3);
    // The plane's shadow on the roofs, then the plane, banking to the left.
    for (int shadow = 1; shadow >= 0; --shadow) {
      cairo_save(cr);
      cairo_translate(cr, 420 + shadow * 64, 190 + shadow * 96);
      cairo_rotate(cr, -0.7);
      // Coming after the rotation, the smaller x scale squeezes the plane along its wings, not
      // across the screen: the 104 unit span becomes 208 pixels instead of 260, which reads as a
      // bank.
      cairo_scale(cr, 2.5 * 0.8, 2.5);
      if (shadow) {
        // The overlapping parts are gathered in a group and faded once. Painted singly at half
        // opacity they would show darker patches where wing and fuselage cross.
        cairo_push_group(cr);
        TopBiplane(cr, 0.0);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.5);
      } else {
        TopBiplane(cr, 1.35);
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
  for (const auto& f : kFires) Fireball(cr, noise, f[0], f[1], f[2]);
  // Vignette.
  cairo_pattern_t* v = cairo_pattern_create_radial(400, 280, 150, 400, 300, 560);
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 0.6, 0.03, 0.015, 0, 0.45);
  cairo_pattern_add_color_stop_rgba(v, 1, 0.03, 0.015, 0, 0.95);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);
  // Darken the foot of the picture so the title stands out.
  LinearSource(cr, 0, 420, 0, 600, Rgb{0, 0, 0}, Rgb{0, 0, 0});
  // Above row 420 the gradient keeps its first stop, fully transparent, so painting the whole
  // canvas changes only the foot.
  cairo_pattern_t* foot = cairo_pattern_create_linear(0, 420, 0, 600);
  cairo_pattern_add_color_stop_rgba(foot, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(foot, 1, 0.02, 0.01, 0, 0.6);
  cairo_set_source(cr, foot);
  cairo_paint(cr);
  cairo_pattern_destroy(foot);
  // Scan lines: every other row a shade darker.
  for (int y = 1; y < 600; y += 2) cairo_rectangle(cr, 0, y, 800, 1);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.24);
  cairo_fill(cr);
  // The title, in white capitals worn by scratches and specks.
  cairo_push_group(cr);
  canvas.TextPath("VORTAN", Face::SansBold, 124, 34, 566);
  cairo_set_source_rgb(cr, 0.97, 0.96, 0.93);
  cairo_fill(cr);
  // DEST_OUT erases what is already drawn in proportion to the source's opacity. The group
  // confines this to the letters; without it the holes would go through the picture as well.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  for (int i = 0; i < 240; ++i) {
    const double x = random.Range(30, 560), y = random.Range(470, 570);
    if (random.Unit() < 0.85) {
      cairo_arc(cr, x, y, random.Range(0.5, 2.2), 0, 2 * kPi);
      cairo_set_source_rgba(cr, 0, 0, 0, random.Range(0.5, 1));
      cairo_fill(cr);
    } else {
      // Scratches run within 0.4 radians of level, and about three in ten are turned upright.
      const double a = random.Range(-0.4, 0.4) + (random.Unit() < 0.3 ? kPi / 2 : 0);
      const double len = random.Range(4, 16);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + std::cos(a) * len, y + std::sin(a) * len);
      cairo_set_line_width(cr, random.Range(0.5, 1.0));
      cairo_set_source_rgba(cr, 0, 0, 0, random.Range(0.4, 0.8));
      cairo_stroke(cr);
    }
  }
  // Worn patches along the bottom of the letters.
  for (int y = 480; y < 570; ++y)
    for (int x = 30; x < 570; x += 1) {
      // Wear begins above 0.68 and is complete at 0.805: a noise of 0.70 removes (0.70 - 0.68) * 8
      // = 16 percent of the pixel.
      const double wear = noise.Fractal(x * 0.09, y * 0.09, 3);
      if (wear > 0.68) {
        cairo_rectangle(cr, x, y, 1, 1);
        cairo_set_source_rgba(cr, 0, 0, 0, std::min(1.0, (wear - 0.68) * 8));
        cairo_fill(cr);
      }
    }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pattern_t* title = cairo_pop_group(cr);
  cairo_save(cr);
  // Masking with the worn title gives the drop shadow the same holes as the letters. The restore
  // comes before the title is painted, so only the shadow is shifted.
  cairo_translate(cr, 4, 5);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.65);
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
