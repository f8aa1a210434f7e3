/*
 * Paints a cloud cell pixel by pixel from a noisy density field. Density decides coverage, its
 * slope towards the upper left gives the light, and density with a second noise sample gives the
 * heat that blends smoke into fire.
 */
#include "Clouds.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"

namespace artgen {

// The two edges must differ, as their distance is the divisor.
double SmoothStep(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Needs at least one stop. Stops sharing a position cause no division by zero, because the earlier
// one already catches t.
Rgb Ramp(const std::vector<Stop>& stops, double t) {
  if (t <= stops.front().at) return stops.front().colour;
  for (std::size_t i = 1; i < stops.size(); ++i)
    if (t <= stops[i].at)
      return Mix(stops[i - 1].colour, stops[i].colour,
                 (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
  return stops.back().colour;
}

void DrawCloudCell(Canvas& canvas, const ValueNoise& noise, const CloudCell& c,
                   const std::vector<Stop>& fire, Rgb smoke) {
  const auto density = [&](double x, double y) {
    // The factor 1.1 flattens the cloud: a radius of 22 reaches about 20 pixels vertically before
    // noise.
    const double dx = (x - c.cx) / c.radius, dy = (y - c.cy) / c.radius * 1.1;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double n = noise.Fractal(dx * c.scale + 40, dy * c.scale + c.drift + 40, 4);
    return (1 - r) * (1 - c.hollow * std::exp(-r * r * 4)) + (n - 0.5) * c.roughness - c.breakup;
  };
  // Density falls by roughly 1 / radius per pixel, so the soft edge is about 1.4 pixels wide.
  const double edge = 0.7 / c.radius;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double d = density(px, py);
      const double alpha = SmoothStep(-edge, edge, d);
      if (alpha <= 0) continue;
      // Lit from the upper left: brighter where the density climbs towards the light.
      const double light =
          std::clamp(1 + (density(px - 1.5, py - 1.5) - d) * c.radius * 0.12, 0.8, 1.2);
      const double flicker = noise.Fractal(px * 0.35 + 7, py * 0.35 - c.drift * 3, 2);
      // Both terms scale with c.heat, so a cell of heat 0 is pure smoke.
      const double heat = std::clamp(
          c.heat * (c.coreBase + d * c.coreSlope) + (flicker - 0.5) * 0.5 * c.heat, 0.0, 1.0);
      const Rgb body = Mix(Shade(smoke, light), Ramp(fire, heat), SmoothStep(0.05, 0.35, heat));
      canvas.Put(x, y, body.r, body.g, body.b, alpha);
    }
}

}  // namespace artgen
