/*
 * Lays pictures out in labelled rows on one PNG, with the cells of each strip drawn apart.
 * Placement is worked out first because the canvas needs its final height when it is created; a
 * second pass then draws.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cstdio>

#include "Canvas.h"
#include "Draw.h"

namespace artgen {

void WriteContactSheet(const std::vector<Picture>& pictures, const std::string& path) {
  constexpr int kWidth = 1280, kMargin = 16, kLabel = 18, kGap = 6;
  constexpr double kMaxPictureWidth = 400;
  // Lay the pictures out in rows, left to right.
  struct Placed {
    const Picture* picture;
    double x, y, scale;
  };
  std::vector<Placed> placed;
  double x = kMargin, y = kMargin, rowHeight = 0;
  for (const Picture& p : pictures) {
    const int cells = p.image.width / p.cellWidth;
    // The gaps between cells are scaled along with the picture. Two 108-pixel cells take 222, so
    // the scale is 400 / 222 = 1.8, floored to 1 below.
    const double naturalWidth = cells * p.cellWidth + (cells - 1) * kGap;
    double scale = std::min(3.0, kMaxPictureWidth / naturalWidth);
    if (p.image.width <= 64 && p.image.height <= 64) scale = 3.0;
    // Enlargements use whole factors so that all source pixels come out the same size; reductions
    // stay fractional.
    if (scale > 1) scale = std::floor(scale);
    const double w = naturalWidth * scale, h = p.image.height * scale + kLabel;
    if (x + w > kWidth - kMargin) {
      x = kMargin;
      y += rowHeight + kMargin;
      rowHeight = 0;
    }
    // Keeps a pointer into the caller's vector, which must not change until drawing ends.
    placed.push_back({&p, x, y, scale});
    x += w + 2 * kMargin;
    rowHeight = std::max(rowHeight, h);
  }
  // y moves on only when a row wraps, so the last row's height is added here.
  const int height = static_cast<int>(y + rowHeight + kMargin);
  Canvas canvas(kWidth, height);
  cairo_t* cr = canvas.cr();
  cairo_set_source_rgb(cr, 0.22, 0.23, 0.25);
  cairo_paint(cr);
  for (const Placed& p : placed) {
    const Picture& pic = *p.picture;
    canvas.TextPath(pic.name, Face::SansBold, 12, p.x, p.y + 12);
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.9);
    cairo_fill(cr);
    cairo_surface_t* surface = ToSurface(pic.image);
    const int cells = pic.image.width / pic.cellWidth;
    for (int c = 0; c < cells; ++c) {
      cairo_save(cr);
      const double cx = p.x + c * (pic.cellWidth + kGap) * p.scale;
      cairo_translate(cr, cx, p.y + kLabel);
      cairo_scale(cr, p.scale, p.scale);
      cairo_rectangle(cr, 0, 0, pic.cellWidth, pic.image.height);
      cairo_clip(cr);
      // The negative offset brings cell c to the origin, and the clip hides its neighbours.
      cairo_set_source_surface(cr, surface, -c * pic.cellWidth, 0);
      cairo_pattern_set_filter(cairo_get_source(cr),
                               p.scale >= 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    cairo_surface_destroy(surface);
  }
  // A failed write is only reported on standard error; the caller gets no result.
  if (cairo_surface_write_to_png(canvas.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
    std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
}

}  // namespace artgen
