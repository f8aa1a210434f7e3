#include <algorithm>

#include "Art.h"
#include "Canvas.h"
#include "Draw.h"

namespace artgen {
namespace {

constexpr Rgb kOlive{112, 118, 54};
constexpr Rgb kOliveLight{150, 156, 80};
constexpr Rgb kOliveDark{66, 72, 32};
constexpr Rgb kMetal{78, 80, 78};
constexpr Rgb kMetalLight{150, 152, 146};
constexpr Rgb kStarRed{206, 34, 30};
constexpr Rgb kStarEdge{116, 16, 14};
constexpr Rgb kStrut{58, 50, 34};
constexpr Rgb kTyre{34, 34, 36};
constexpr Rgb kWood{122, 78, 38};

enum class Blade { Up, Down };

void Fuselage(cairo_t* cr) {
  cairo_move_to(cr, 9, 19.5);
  cairo_curve_to(cr, 14, 17.2, 20, 16.6, 26, 16.8);
  cairo_line_to(cr, 47, 17.2);
  cairo_line_to(cr, 62, 18.2);
  cairo_curve_to(cr, 78, 19.2, 92, 20.2, 102, 22.0);
  cairo_line_to(cr, 102.5, 24.8);
  cairo_curve_to(cr, 88, 26.6, 70, 29.0, 52, 31.8);
  cairo_line_to(cr, 24, 33.4);
  cairo_curve_to(cr, 16, 33.2, 11, 32.0, 8.5, 30.0);
  cairo_curve_to(cr, 7.2, 26.5, 7.2, 22.5, 9, 19.5);
  cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double r) {
  StarPath(cr, cx, cy, r, r * 0.42);
  SetColour(cr, kStarEdge);
  cairo_fill(cr);
  StarPath(cr, cx, cy + 0.1, r * 0.74, r * 0.74 * 0.42);
  SetColour(cr, kStarRed);
  cairo_fill(cr);
}

void Wing(cairo_t* cr, double x0, double x1, double y, double thickness) {
  cairo_move_to(cr, x0, y + thickness * 0.55);
  cairo_curve_to(cr, x0, y - thickness * 0.2, x0 + 4, y - thickness * 0.45, x0 + 9, y - 0.2);
  cairo_line_to(cr, x1 - 2, y + thickness * 0.05);
  cairo_line_to(cr, x1, y + thickness * 0.5);
  cairo_line_to(cr, x1 - 2, y + thickness * 0.95);
  cairo_line_to(cr, x0 + 5, y + thickness);
  cairo_curve_to(cr, x0 + 2, y + thickness, x0, y + thickness * 0.85, x0, y + thickness * 0.55);
  cairo_close_path(cr);
  LinearSource(cr, 0, y - 1, 0, y + thickness, kOliveLight, kOliveDark);
  cairo_fill_preserve(cr);
  SetColour(cr, Shade(kOliveDark, 0.7), 0.8);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c,
          double alpha = 1.0) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, width);
  SetColour(cr, c, alpha);
  cairo_stroke(cr);
}

// The whole biplane in a 108 x 52 cell, nose at the left. `blade` is the one propeller blade
// seen beside the spinner.
void DrawBiplane(cairo_t* cr, Blade blade) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

  // Far-side landing gear leg and the tail skid first: the near parts cover them.
  Line(cr, 36, 33, 31.5, 44.5, 1.4, Shade(kStrut, 0.8));
  Line(cr, 93, 24.5, 97.5, 30.5, 1.6, kStrut);

  // Horizontal tailplane, then the far lower wing stub under the fuselage.
  cairo_move_to(cr, 82, 22.6);
  cairo_line_to(cr, 103, 22.0);
  cairo_line_to(cr, 105, 23.4);
  cairo_line_to(cr, 103, 24.9);
  cairo_line_to(cr, 84, 25.4);
  cairo_close_path(cr);
  LinearSource(cr, 0, 22, 0, 25.5, kOliveLight, kOliveDark);
  cairo_fill(cr);

  // Fin and rudder.
  cairo_move_to(cr, 86, 21.2);
  cairo_curve_to(cr, 90, 16, 93, 10.5, 97.5, 7.4);
  cairo_curve_to(cr, 100.5, 6.0, 103.2, 6.4, 104.0, 8.6);
  cairo_line_to(cr, 104.3, 21.0);
  cairo_line_to(cr, 103.0, 23.2);
  cairo_close_path(cr);
  LinearSource(cr, 86, 0, 105, 0, kOlive, Shade(kOlive, 0.82));
  cairo_fill(cr);
  Line(cr, 98.6, 8.2, 98.9, 22.5, 0.7, kOliveDark, 0.9);  // rudder hinge
  Star(cr, 100.8, 14.6, 3.5);

  // Fuselage with light from above.
  Fuselage(cr);
  {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 16.5, 0, 33.5);
    AddStop(p, 0.0, kOliveLight);
    AddStop(p, 0.35, kOlive);
    AddStop(p, 1.0, kOliveDark);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColour(cr, Shade(kOliveDark, 0.6));
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
  }
  // Fabric panel seams and the stringer highlight.
  Line(cr, 30, 18.2, 98, 21.6, 0.6, Shade(kOliveLight, 1.12), 0.7);
  for (double x : {40.0, 64.0, 80.0, 92.0}) {
    const double top = 17.2 + (x - 26) * 0.055;
    const double bottom = 33.2 - (x - 24) * 0.11;
    Line(cr, x, top + 0.6, x - 0.4, bottom - 0.6, 0.55, kOliveDark, 0.75);
  }
  Star(cr, 73.5, 24.6, 4.6);

  // Engine cowling: dark metal with a bright ring at the front and exhaust stubs.
  cairo_move_to(cr, 9, 19.5);
  cairo_curve_to(cr, 14, 17.2, 20, 16.6, 25, 16.8);
  cairo_line_to(cr, 25, 33.3);
  cairo_curve_to(cr, 16, 33.2, 11, 32.0, 8.5, 30.0);
  cairo_curve_to(cr, 7.2, 26.5, 7.2, 22.5, 9, 19.5);
  cairo_close_path(cr);
  {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 16.6, 0, 33.4);
    AddStop(p, 0.0, kMetalLight);
    AddStop(p, 0.3, kMetal);
    AddStop(p, 1.0, Shade(kMetal, 0.55));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  Line(cr, 11.2, 18.8, 11.2, 31.6, 1.3, Shade(kMetal, 0.5));
  Line(cr, 19, 17.4, 19, 33.0, 0.6, Shade(kMetal, 0.6), 0.8);
  for (double x : {14.5, 17.0, 21.5}) Line(cr, x, 30.4, x + 2.4, 34.2, 1.3, Shade(kMetal, 0.45));

  // Spinner.
  cairo_move_to(cr, 9.2, 22.0);
  cairo_curve_to(cr, 6.5, 22.4, 4.6, 24.0, 4.2, 25.5);
  cairo_curve_to(cr, 4.6, 27.0, 6.5, 28.6, 9.2, 29.0);
  cairo_close_path(cr);
  LinearSource(cr, 0, 22, 0, 29, kMetalLight, Shade(kMetal, 0.6));
  cairo_fill(cr);

  // Propeller blade: exactly two pixel columns wide, so the two cells differ only there.
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  if (blade == Blade::Up) {
    cairo_rectangle(cr, 2, 10, 2, 16);
  } else {
    cairo_rectangle(cr, 2, 26, 2, 16);
  }
  LinearSource(cr, 2, 0, 4, 0, Shade(kWood, 1.25), Shade(kWood, 0.75));
  cairo_fill(cr);
  SetColour(cr, Rgb{214, 176, 44});  // painted tip
  cairo_rectangle(cr, 2, blade == Blade::Up ? 10 : 39, 2, 3);
  cairo_fill(cr);
  cairo_restore(cr);

  // Pilot behind the windscreen.
  cairo_arc(cr, 55.0, 15.2, 3.3, 0, 2 * kPi);
  LinearSource(cr, 52, 12, 57, 18, Rgb{130, 86, 48}, Rgb{76, 46, 24});
  cairo_fill(cr);
  Line(cr, 52.0, 14.6, 57.6, 14.6, 1.2, Rgb{40, 36, 32});  // goggle strap
  cairo_arc(cr, 52.6, 14.6, 1.0, 0, 2 * kPi);
  SetColour(cr, Rgb{120, 150, 160});
  cairo_fill(cr);
  cairo_move_to(cr, 46.5, 17.4);
  cairo_line_to(cr, 48.8, 12.6);
  cairo_line_to(cr, 50.2, 12.8);
  cairo_line_to(cr, 49.6, 17.5);
  cairo_close_path(cr);
  SetColour(cr, Rgb{150, 176, 190}, 0.95);
  cairo_fill(cr);
  Line(cr, 50.5, 17.8, 61.5, 18.6, 1.1, Shade(kOliveDark, 0.6));  // cockpit rim

  // Upper wing on its cabane struts, lower wing across the fuselage bottom.
  Line(cr, 33, 11, 30.5, 17.5, 1.3, kStrut);
  Line(cr, 41, 11, 43.5, 17.6, 1.3, kStrut);
  Wing(cr, 19, 61, 6.2, 5.0);
  Wing(cr, 21, 57, 29.6, 4.4);
  // Interplane struts and rigging wires.
  Line(cr, 25.5, 10.8, 27.0, 30.0, 1.5, kStrut);
  Line(cr, 53.5, 10.8, 52.0, 30.0, 1.5, kStrut);
  Line(cr, 26.5, 11.0, 52.3, 29.6, 0.45, Rgb{40, 40, 38}, 0.8);
  Line(cr, 53.0, 11.0, 27.2, 29.6, 0.45, Rgb{40, 40, 38}, 0.8);

  // Near landing gear leg, axle and wheel.
  Line(cr, 24.5, 33.5, 30.5, 44.8, 1.6, kStrut);
  Line(cr, 37.5, 33.2, 30.8, 44.8, 1.6, kStrut);
  cairo_arc(cr, 30.5, 45.2, 6.3, 0, 2 * kPi);
  SetColour(cr, kTyre);
  cairo_fill(cr);
  cairo_arc(cr, 30.5, 45.2, 3.4, 0, 2 * kPi);
  LinearSource(cr, 28, 42, 33, 48, Rgb{170, 168, 156}, Rgb{92, 90, 84});
  cairo_fill(cr);
  cairo_arc(cr, 30.5, 45.2, 1.0, 0, 2 * kPi);
  SetColour(cr, Rgb{50, 48, 44});
  cairo_fill(cr);
}

RgbImage Render(int width, int height, Blade blade, double angle, double dx, double dy, Rgb key) {
  Canvas canvas(width, height);
  cairo_t* cr = canvas.cr();
  cairo_translate(cr, dx, dy);
  cairo_translate(cr, 30.5, 51.5);
  cairo_rotate(cr, angle);
  cairo_translate(cr, -30.5, -51.5);
  DrawBiplane(cr, blade);
  return canvas.FinishKeyed(key, kHighSky);
}

}  // namespace

RgbImage MakeBiplane() {
  RgbImage sheet(216, 52);
  Paste(sheet, Render(108, 52, Blade::Up, 0, 0, 0, KeyOf("biplan.bmp")), 0, 0);
  Paste(sheet, Render(108, 52, Blade::Down, 0, 0, 0, KeyOf("biplan.bmp")), 108, 0);
  return sheet;
}

RgbImage MakeLandingBiplane() {
  // Nose up until the tail skid nearly meets the line under the wheel: the three-point
  // attitude of a biplane rolling out.
  constexpr double kAngle = 12.0 * kPi / 180.0;
  return Render(110, 54, Blade::Up, kAngle, -6.0, 1.0, KeyOf("biplandown.bmp"));
}

}  // namespace artgen
