#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

#include "Image.h"

namespace artgen {

// The typefaces the art uses, loaded straight from their files through FreeType, so no font
// lookup or substitution can change a glyph between runs.
enum class Face { Sans, SansBold, Serif, SerifBold, Mono };

// A Cairo drawing surface with a transparent start. `Finish*` turn it into the final picture.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Sets one pixel outright, colour in 0-255 units and coverage in 0-1.
  void Put(int x, int y, double r, double g, double b, double alpha);

  // Colour helpers in 0-255 units.
  void Colour(Rgb c, double alpha = 1.0);
  void Colour(double r, double g, double b, double alpha = 1.0);

  // Adds the outline of `text` to the current path with its baseline starting at (x, y).
  void TextPath(std::string_view text, Face face, double size, double x, double y);
  // Ink extents of `text` at `size` (x, y relative to the origin, width, height).
  struct Extents {
    double x, y, width, height, advance;
  };
  Extents Measure(std::string_view text, Face face, double size);

  // The picture over an opaque ground: every pixel composited onto `ground`.
  RgbImage FinishOpaque(Rgb ground) const;
  // A keyed sprite: pixels less than half covered become exactly `key`; the rest are
  // composited onto `matte` (a colour like the sprite's own edge or what it flies over), and
  // any that still land near the key are pushed away from it, so no halo can form.
  RgbImage FinishKeyed(Rgb key, Rgb matte, double keepAway = 64.0) const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Reads back a pixel of an ARGB32 surface as straight (not premultiplied) colour and alpha.
struct Rgba {
  double r, g, b, a;
};
Rgba ReadPixel(cairo_surface_t* surface, int x, int y);

// Puts a finished picture into a new Cairo image surface (for previews and compositing).
cairo_surface_t* ToSurface(const RgbImage& image);

// Writes a finished picture as a PNG file, each pixel `scale` pixels wide (nearest neighbour);
// false when the file cannot be written.
bool WritePng(const RgbImage& image, int scale, const std::string& path);

}  // namespace artgen
