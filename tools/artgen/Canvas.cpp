/*
 * Drawing happens on a premultiplied ARGB32 Cairo surface, through the Cairo context or by writing
 * single pixels into its memory. Text is added as outlines from font files that are opened on
 * first use and then cached for all canvases. When the drawing is done, the pixels are read back
 * as straight colour and blended into a plain RGB image, either over a solid ground or as a sprite
 * on a key colour. Finished images can go back into Cairo surfaces, which is also how they are
 * scaled and saved as PNG.
 */
#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace artgen {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

const char* FileOf(Face face) {
  switch (face) {
    case Face::Sans:
      return "DejaVuSans.ttf";
    case Face::SansBold:
      return "DejaVuSans-Bold.ttf";
    case Face::Serif:
      return "DejaVuSerif.ttf";
    case Face::SerifBold:
      return "DejaVuSerif-Bold.ttf";
    case Face::Mono:
      return "DejaVuSansMono-Bold.ttf";
  }
  // Reached only by a value outside the enumeration.
  return "DejaVuSans.ttf";
}

// Faces live for the whole run of the generator.
cairo_font_face_t* FontFace(Face face) {
  // Started once, on the first call; without FreeType no text can be drawn, so failure ends the
  // program.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
      std::fputs("artgen: FreeType would not start\n", stderr);
      std::exit(1);
    }
    return lib;
  }();
  // One slot per Face, indexed by the enumerator's value, so a sixth face needs a larger array. A
  // null slot means the font has not been opened yet.
  static std::array<cairo_font_face_t*, 5> faces{};
  auto& slot = faces[static_cast<std::size_t>(face)];
  if (slot == nullptr) {
    const std::string path = std::string(kFontDir) + FileOf(face);
    FT_Face ftFace = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &ftFace) != 0) {
      std::fprintf(stderr, "artgen: cannot read the font %s\n", path.c_str());
      std::exit(1);
    }
    // Cairo does not take ownership of ftFace, which must outlive the Cairo face, so it is not
    // released here.
    slot = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
  }
  return slot;
}

void SelectFont(cairo_t* cr, Face face, double size) {
  cairo_set_font_face(cr, FontFace(face));
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  // With hinting off, outlines and advances scale with the size instead of snapping to the pixel
  // grid.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

}  // namespace

// cr_ is made from surface_, so surface_ must stay declared before it in the class.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// Replaces the pixel without blending and ignores the context's transformation and clip; x and y
// must lie inside the surface. Channels are stored premultiplied: red 200 at alpha 0.5 is stored
// as red 100 with alpha byte 128.
void Canvas::Put(int x, int y, double r, double g, double b, double alpha) {
  // Cairo needs a flush before its memory is touched directly, and mark_dirty afterwards, or it
  // may work from stale pixels.
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const double a = std::clamp(alpha, 0.0, 1.0);
  const auto channel = [a](double v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 255.0) * a));
  };
  const std::uint32_t p = static_cast<std::uint32_t>(std::lround(a * 255)) << 24 |
                          channel(r) << 16 | channel(g) << 8 | channel(b);
  // Cairo defines the pixel as a native-endian 32-bit word, so it is copied whole. Rows are stride
  // bytes apart, which need not equal four times the width.
  std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, &p, 4);
  cairo_surface_mark_dirty(surface_);
}

void Canvas::Colour(Rgb c, double alpha) {
  Colour(c.r, c.g, c.b, alpha);
}

void Canvas::Colour(double r, double g, double b, double alpha) {
  cairo_set_source_rgba(cr_, r / 255.0, g / 255.0, b / 255.0, alpha);
}

void Canvas::TextPath(std::string_view text, Face face, double size, double x, double y) {
  SelectFont(cr_, face, size);
  cairo_move_to(cr_, x, y);
  // Cairo wants a terminated string, which a string_view does not promise, hence the copy.
  cairo_text_path(cr_, std::string(text).c_str());
}

// Leaves this font selected on the context. The y extent is negative for ink above the baseline.
Canvas::Extents Canvas::Measure(std::string_view text, Face face, double size) {
  SelectFont(cr_, face, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr_, std::string(text).c_str(), &e);
  return {e.x_bearing, e.y_bearing, e.width, e.height, e.x_advance};
}

Rgba ReadPixel(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::uint32_t p;
  std::memcpy(&p, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
  const double a = double((p >> 24) & 0xFF);
  // A fully transparent pixel holds no colour to recover, and dividing by its alpha would fail.
  if (a == 0) return {0, 0, 0, 0};
  const double scale = 255.0 / a;
  return {double((p >> 16) & 0xFF) * scale, double((p >> 8) & 0xFF) * scale,
          double(p & 0xFF) * scale, a / 255.0};
}

RgbImage Canvas::FinishOpaque(Rgb ground) const {
  RgbImage out(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Rgba p = ReadPixel(surface_, x, y);
      // For example, white at alpha 0.2 over a ground of 100 gives 51 + 80 = 131.
      out.At(x, y) = {ClampByte(p.r * p.a + ground.r * (1 - p.a)),
                      ClampByte(p.g * p.a + ground.g * (1 - p.a)),
                      ClampByte(p.b * p.a + ground.b * (1 - p.a))};
    }
  return out;
}

RgbImage Canvas::FinishKeyed(Rgb key, Rgb matte, double keepAway) const {
  RgbImage out(width_, height_, key);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Rgba p = ReadPixel(surface_, x, y);
      // The image was created filled with the key, so skipping a pixel leaves it transparent in
      // the sprite.
      if (p.a < 0.5) continue;
      double c[3] = {p.r * p.a + matte.r * (1 - p.a), p.g * p.a + matte.g * (1 - p.a),
                     p.b * p.a + matte.b * (1 - p.a)};
      const double k[3] = {double(key.r), double(key.g), double(key.b)};
      Rgb colour{ClampByte(c[0]), ClampByte(c[1]), ClampByte(c[2])};
      const double d = Distance(colour, key);
      if (d < keepAway) {
        // Move along the line from the key through the colour (or towards mid grey when the
        // colour is the key itself) until it is far enough away.
        double dir[3];
        double len = 0;
        for (int i = 0; i < 3; ++i) {
          // Too close to the key, the difference gives no usable direction and its length could be
          // zero.
          dir[i] = d > 0.5 ? c[i] - k[i] : 128.0 - k[i];
          len += dir[i] * dir[i];
        }
        len = std::sqrt(len);
        // The extra 1.0 leaves room for rounding to bytes. With a black key and keepAway 64, a
        // colour of (30, 0, 0) moves to (65, 0, 0).
        for (int i = 0; i < 3; ++i) c[i] = k[i] + dir[i] / len * (keepAway + 1.0);
        colour = {ClampByte(c[0]), ClampByte(c[1]), ClampByte(c[2])};
      }
      out.At(x, y) = colour;
    }
  return out;
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* ToSurface(const RgbImage& image) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const Rgb c = image.At(x, y);
      const std::uint32_t p =
          0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
      std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, &p, 4);
    }
  cairo_surface_mark_dirty(s);
  return s;
}

bool WritePng(const RgbImage& image, int scale, const std::string& path) {
  cairo_surface_t* source = ToSurface(image);
  cairo_surface_t* out =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width * scale, image.height * scale);
  cairo_t* cr = cairo_create(out);
  // Scaling before the source is set makes each image pixel cover a scale by scale block: 108 x 52
  // at 3 becomes 324 x 156.
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, source, 0, 0);
  // The filter belongs to the current source pattern, so it has to be set after the source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_destroy(cr);
  const bool written = cairo_surface_write_to_png(out, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(out);
  cairo_surface_destroy(source);
  return written;
}

}  // namespace artgen
