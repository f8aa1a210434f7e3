/*
 * Small drawing helpers on top of cairo. The path helpers only add an outline to the context's
 * current path, so the caller fills or strokes it afterwards; the colour helpers turn byte colours
 * into cairo's 0 to 1 range. Grain and AvoidKey work on the pixels of an RgbImage instead of a
 * cairo context.
 */
#pragma once

#include <cairo.h>

#include <cmath>
#include <numbers>

#include "Image.h"
#include "Random.h"

namespace artgen {

inline constexpr double kPi = std::numbers::pi;

// A t of 0 gives a and 1 gives b; channels 100 and 200 at 0.25 give 125.
inline Rgb Mix(Rgb a, Rgb b, double t) {
  return {ClampByte(a.r + (b.r - a.r) * t), ClampByte(a.g + (b.g - a.g) * t),
          ClampByte(a.b + (b.b - a.b) * t)};
}

inline Rgb Shade(Rgb c, double factor) {
  return {ClampByte(c.r * factor), ClampByte(c.g * factor), ClampByte(c.b * factor)};
}

inline void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0) {
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

inline void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

inline void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // The restore undoes the scale but keeps the path, so a later stroke has an even width. A zero
  // radius would put the context in an error state.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

inline void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// A five-pointed star with one point straight up.
inline void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    const double a = -kPi / 2 + i * kPi / 5;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// Gradient source between two points.
inline void LinearSource(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb from,
                         Rgb to) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  AddStop(p, 0, from);
  AddStop(p, 1, to);
  cairo_set_source(cr, p);
  // The context holds its own reference, so this only gives up the one made here.
  cairo_pattern_destroy(p);
}

// Brightens or darkens every pixel by a random amount: grain for stone, paint and metal.
inline void Grain(RgbImage& image, Random& random, double amount, int x0 = 0, int y0 = 0,
                  int x1 = -1, int y1 = -1) {
  // The far edges are exclusive; a negative one stands for the image's own edge.
  if (x1 < 0) x1 = image.width;
  if (y1 < 0) y1 = image.height;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // One draw per pixel moves all three channels by the same amount.
      const double d = random.Signed() * amount;
      Rgb& c = image.At(x, y);
      c = {ClampByte(c.r + d), ClampByte(c.g + d), ClampByte(c.b + d)};
    }
}

// Nudges any pixel that happens to equal the key off it, for pictures that must draw solid.
inline void AvoidKey(RgbImage& image, Rgb key) {
  // Stepping towards the middle cannot wrap: 0 becomes 2 and 255 becomes 253.
  for (Rgb& c : image.pixels)
    if (c == key) c.b = static_cast<std::uint8_t>(c.b < 128 ? c.b + 2 : c.b - 2);
}

}  // namespace artgen
