/*
 * Paints the 800 by 600 menu picture from back to front: dashboard and dials, the metal panel over
 * them, then words, key legend, maker's plate and label strip. Later layers cover earlier ones, so
 * the order of the blocks is part of the picture. The helpers share one cairo context, and
 * settings such as the line cap carry over from one to the next. One random generator with a fixed
 * seed serves dials, scratches and screws in turn, so adding or removing a draw changes the random
 * details that follow.
 */
#include <algorithm>

#include "Art.h"
#include "Canvas.h"
#include "Draw.h"

namespace artgen {
namespace {

// The metal panel, the lettering and the hot areas over it all sit at fixed places: the menu
// lays its Start, Exit and Options areas over the words.
constexpr double kPanelLeft = 163, kPanelTop = 63, kPanelRight = 641, kPanelBottom = 541;
constexpr Rgb kLetterYellow{246, 216, 42};
constexpr Rgb kLegendBeige{226, 208, 170};

// One cockpit instrument: bezel, dark face, scale, numerals and needle.
void Dial(Canvas& canvas, Random& random, double cx, double cy, double r) {
  cairo_t* cr = canvas.cr();
  // The gradient runs from light at the top left to dark at the bottom right, as if lit from
  // above.
  cairo_pattern_t* bezel = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  AddStop(bezel, 0, Rgb{120, 100, 78});
  AddStop(bezel, 0.5, Rgb{58, 46, 36});
  AddStop(bezel, 1, Rgb{24, 18, 14});
  cairo_set_source(cr, bezel);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(bezel);
  const double face = r * 0.84;
  cairo_arc(cr, cx, cy, face, 0, 2 * kPi);
  SetColour(cr, Rgb{22, 17, 13});
  cairo_fill(cr);
  // Scale: 270 degrees of ticks, every fifth one long.
  const int ticks = 30 + 10 * random.Below(3);
  for (int i = 0; i <= ticks; ++i) {
    // Angles grow clockwise because y points down: the scale starts at the lower left, at 135
    // degrees, passes over the top and ends at the lower right. The number of ticks is a multiple
    // of ten, so the last tick is a long one like the first.
    const double a = kPi * 0.75 + i * kPi * 1.5 / ticks;
    const double inner = face * (i % 5 == 0 ? 0.74 : 0.84);
    cairo_move_to(cr, cx + std::cos(a) * inner, cy + std::sin(a) * inner);
    cairo_line_to(cr, cx + std::cos(a) * face * 0.93, cy + std::sin(a) * face * 0.93);
  }
  cairo_set_line_width(cr, std::max(0.8, r / 40));
  SetColour(cr, Rgb{208, 190, 150}, 0.85);
  cairo_stroke(cr);
  // Small dials have no numerals and also make one random draw fewer, so moving a radius across 30
  // changes the dials drawn after it.
  if (r > 30) {
    const int step = 1 + random.Below(3);
    for (int i = 0; i <= 6; ++i) {
      const double a = kPi * 0.75 + i * kPi * 1.5 / 6;
      const std::string label = std::to_string(i * step);
      const double size = r * 0.17;
      const Canvas::Extents e = canvas.Measure(label, Face::SansBold, size);
      const double lx = cx + std::cos(a) * face * 0.56, ly = cy + std::sin(a) * face * 0.56;
      // Centres the ink on (lx, ly): e.x takes out the gap before the first glyph, and half the
      // ink height goes below the point because digits stand on the baseline.
      canvas.TextPath(label, Face::SansBold, size, lx - e.width / 2 - e.x, ly + e.height / 2);
      SetColour(cr, Rgb{208, 190, 150}, 0.8);
      cairo_fill(cr);
    }
  }
  // Needle.
  const double a = kPi * 0.75 + random.Range(0.1, 1.4) * kPi;
  cairo_move_to(cr, cx - std::cos(a) * face * 0.15, cy - std::sin(a) * face * 0.15);
  cairo_line_to(cr, cx + std::cos(a) * face * 0.82, cy + std::sin(a) * face * 0.82);
  cairo_set_line_width(cr, std::max(1.2, r / 22));
  // The cap stays set on the context, so later strokes, the ticks of the following dials among
  // them, have round ends too.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, Rgb{236, 200, 120});
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, std::max(1.5, r * 0.07), 0, 2 * kPi);
  SetColour(cr, Rgb{60, 50, 40});
  cairo_fill(cr);
  // Glass glare.
  cairo_pattern_t* glare = cairo_pattern_create_linear(cx - face, cy - face, cx, cy);
  cairo_pattern_add_color_stop_rgba(glare, 0, 1, 0.95, 0.85, 0.16);
  cairo_pattern_add_color_stop_rgba(glare, 1, 1, 0.95, 0.85, 0);
  cairo_set_source(cr, glare);
  // This is the upper left quarter of the rim. Closing the path draws a straight chord, so the
  // glare is a thin segment along the edge and not a wedge to the centre.
  cairo_arc(cr, cx, cy, face, kPi, 1.5 * kPi);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void Screw(cairo_t* cr, double cx, double cy, double angle) {
  cairo_arc(cr, cx, cy, 8, 0, 2 * kPi);
  // The bright inner circle sits up and left of the centre, which matches the light on the dial
  // bezels.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - 2.5, cy - 2.5, 0.5, cx, cy, 8);
  AddStop(p, 0, Rgb{190, 188, 180});
  AddStop(p, 0.7, Rgb{96, 94, 90});
  AddStop(p, 1, Rgb{40, 38, 36});
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // The slot reaches 6.2 to each side, so it ends inside the head's radius of 8.
  cairo_move_to(cr, cx - std::cos(angle) * 6.2, cy - std::sin(angle) * 6.2);
  cairo_line_to(cr, cx + std::cos(angle) * 6.2, cy + std::sin(angle) * 6.2);
  cairo_set_line_width(cr, 2);
  SetColour(cr, Rgb{30, 28, 26});
  cairo_stroke(cr);
}

// Text scaled so that its ink fills the box exactly.
void FitText(Canvas& canvas, std::string_view text, Face face, double x0, double y0, double x1,
             double y1) {
  // 100 is only a measuring size, which the scale below cancels out. The text needs visible ink,
  // since its width and height are divisors.
  const Canvas::Extents e = canvas.Measure(text, face, 100);
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_translate(cr, x0, y0);
  cairo_scale(cr, (x1 - x0) / e.width, (y1 - y0) / e.height);
  // Puts the top left corner of the ink at the origin, which the transform maps to (x0, y0).
  // Restoring the transform keeps the path, and the caller has to fill it.
  canvas.TextPath(text, face, 100, -e.x, -e.y);
  cairo_restore(cr);
}

// Block lettering with a drop shadow; the box includes the shadow.
void Lettering(Canvas& canvas, std::string_view text, double x0, double y0, double x1, double y1) {
  cairo_t* cr = canvas.cr();
  constexpr double kShadow = 3;
  // Shadow and letters have the same size and lie 3 apart: in a box from 354 to 455 the letters
  // span 354 to 452 and the shadow 357 to 455.
  FitText(canvas, text, Face::SansBold, x0 + kShadow, y0 + kShadow, x1, y1);
  cairo_set_source_rgba(cr, 0.04, 0.03, 0.02, 0.85);
  cairo_fill(cr);
  FitText(canvas, text, Face::SansBold, x0, y0, x1 - kShadow, y1 - kShadow);
  // Filling clears the current path, so a copy is kept to clip the streaks to the letters.
  cairo_path_t* letters = cairo_copy_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1 - kShadow);
  AddStop(p, 0, Mix(kLetterYellow, Rgb{255, 250, 210}, 0.25));
  AddStop(p, 0.5, kLetterYellow);
  AddStop(p, 1, Shade(kLetterYellow, 0.85));
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Streaks of wear across the paint.
  cairo_new_path(cr);
  cairo_append_path(cr, letters);
  cairo_save(cr);
  // Clipping uses up the path as well, which leaves it empty for the streaks. The restore below
  // lifts the clip again; without it everything drawn later would be cut to these letters.
  cairo_clip(cr);
  // For a box from 140 to 168 the streaks start at y = 143, 148, 153, 158 and 163.
  for (double y = y0 + 3; y < y1 - kShadow; y += 5) {
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y + 1.5);
  }
  cairo_set_line_width(cr, 0.8);
  cairo_set_source_rgba(cr, 0.5, 0.35, 0.05, 0.25);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_path_destroy(letters);
}

}  // namespace

RgbImage MakeMenu() {
  Canvas canvas(800, 600);
  cairo_t* cr = canvas.cr();
  Random random(0x3E4);
  // The cockpit: a dark brown dashboard crowded with instruments.
  LinearSource(cr, 0, 0, 0, 600, Rgb{52, 38, 28}, Rgb{24, 17, 12});
  cairo_paint(cr);
  const double dials[][3] = {{70, 80, 58},   {60, 230, 46},  {80, 380, 64},  {55, 520, 44},
                             {190, 20, 40},  {300, 26, 30},  {420, 24, 36},  {540, 22, 32},
                             {650, 30, 38},  {740, 100, 56}, {735, 250, 48}, {720, 400, 62},
                             {745, 520, 40}, {130, 580, 40}, {250, 585, 30}, {600, 585, 34},
                             {690, 580, 22}, {150, 160, 24}, {660, 170, 26}, {140, 470, 22}};
  // Each entry is centre x, centre y and radius. Some dials reach under the panel: the one at
  // (150, 160) extends to x = 174 and loses its right edge to the panel, which starts at 163.
  for (const auto& d : dials) Dial(canvas, random, d[0], d[1], d[2]);
  // The panel's shadow, then the panel of dark scratched metal.
  cairo_rectangle(cr, kPanelLeft + 8, kPanelTop + 10, kPanelRight - kPanelLeft,
                  kPanelBottom - kPanelTop);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
  cairo_fill(cr);
  // The added 1 makes the right and bottom limits inclusive, so the panel fills pixel columns 163
  // to 641.
  cairo_rectangle(cr, kPanelLeft, kPanelTop, kPanelRight - kPanelLeft + 1,
                  kPanelBottom - kPanelTop + 1);
  LinearSource(cr, kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, Rgb{74, 74, 76},
               Rgb{44, 44, 46});
  cairo_fill(cr);
  cairo_save(cr);
  cairo_rectangle(cr, kPanelLeft, kPanelTop, kPanelRight - kPanelLeft + 1,
                  kPanelBottom - kPanelTop + 1);
  // Scratches start on the panel but can run up to 45 beyond it; the clip cuts them at the edge.
  cairo_clip(cr);
  for (int i = 0; i < 420; ++i) {
    const double x = random.Range(kPanelLeft, kPanelRight);
    const double y = random.Range(kPanelTop, kPanelBottom);
    const double a = random.Range(-0.6, 0.6) + (random.Unit() < 0.2 ? kPi / 2 : 0);
    const double len = random.Range(3, 45);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(a) * len, y + std::sin(a) * len);
    cairo_set_line_width(cr, random.Range(0.4, 1.0));
    const bool bright = random.Unit() < 0.7;
    cairo_set_source_rgba(cr, bright ? 0.8 : 0.05, bright ? 0.8 : 0.05, bright ? 0.82 : 0.05,
                          random.Range(0.05, 0.22));
    // Width and colour apply to a whole stroke, so each scratch is stroked by itself.
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // Bevel.
  cairo_rectangle(cr, kPanelLeft + 1, kPanelTop + 1, kPanelRight - kPanelLeft - 1,
                  kPanelBottom - kPanelTop - 1);
  // The line's centre lies one pixel inside the edge, so a width of 2 covers exactly the outermost
  // two pixels of the panel.
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
  cairo_stroke(cr);
  for (double x : {kPanelLeft + 16, kPanelRight - 16})
    for (double y : {kPanelTop + 16, kPanelBottom - 16}) Screw(cr, x, y, random.Range(0, kPi));

  Lettering(canvas, "START", 354, 140, 455, 168);
  Lettering(canvas, "EXIT", 355, 260, 422, 288);
  // Below the way out, where the panel is bare: the player's own keys and sound.
  Lettering(canvas, "OPTIONS", 336, 380, 476, 408);

  // The key legend, two lines of serif type centred in their box.
  const char* lines[2] = {
      "Bomb Key  - \xE2\x80\x9C"
      "DOWN\xE2\x80\x9D",
      "Acceleration key - \xE2\x80\x9C"
      "LEFT\xE2\x80\x9D"};
  const Canvas::Extents wide = canvas.Measure(lines[1], Face::Serif, 100);
  // Scales the longer line to a width of 220, from 303 to 523. If it measured 1100 at size 100,
  // the size would be 20. Both lines use this size.
  const double size = 100 * (523 - 303) / wide.width;
  for (int i = 0; i < 2; ++i) {
    const Canvas::Extents e = canvas.Measure(lines[i], Face::Serif, size);
    // 413 is the middle of that span.
    const double x = 413 - e.width / 2 - e.x;
    const double baseline = i == 0 ? 214 : 233;
    canvas.TextPath(lines[i], Face::Serif, size, x, baseline);
    SetColour(cr, kLegendBeige);
    cairo_fill(cr);
  }

  // The maker's plate.
  RoundRectPath(cr, 339, 510, 135, 23, 3);
  LinearSource(cr, 0, 510, 0, 533, Rgb{206, 200, 184}, Rgb{150, 144, 128});
  // Keeps the path so that the same outline can be stroked next.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1);
  SetColour(cr, Rgb{70, 66, 58});
  cairo_stroke(cr);
  // An owl's face for a logo: two eyes under a brow.
  for (double ex : {351.0, 359.0}) {
    cairo_arc(cr, ex, 522, 3.4, 0, 2 * kPi);
    SetColour(cr, Rgb{60, 52, 40});
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // The pupil and the brow below set no colour: the ring's is still in force.
    cairo_arc(cr, ex, 522, 1.2, 0, 2 * kPi);
    cairo_fill(cr);
  }
  cairo_move_to(cr, 346, 516.5);
  cairo_line_to(cr, 355, 519.5);
  cairo_line_to(cr, 364, 516.5);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  FitText(canvas, "BRASS OWL STUDIO", Face::SansBold, 368, 517.5, 468, 525.5);
  SetColour(cr, Rgb{54, 48, 38});
  cairo_fill(cr);

  // A dark, plain strip under the panel where the window writes its white labels.
  cairo_rectangle(cr, 298, 543, 208, 16);
  // The strip starts at y = 543, just clear of the panel, but the panel's shadow reaches down to
  // 551, so the strip has to be painted after it.
  SetColour(cr, Rgb{20, 15, 11});
  cairo_fill(cr);

  // Version mark.
  canvas.TextPath("v1.0", Face::Sans, 11, 750, 586);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  return canvas.FinishOpaque(Rgb{0, 0, 0});
}

}  // namespace artgen
