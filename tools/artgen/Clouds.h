#pragma once

#include <vector>

#include "Canvas.h"
#include "Image.h"
#include "Noise.h"

namespace artgen {

double SmoothStep(double e0, double e1, double x);

// A colour ramp: stops of (position, colour), positions rising from 0 to 1.
struct Stop {
  double at;
  Rgb colour;
};
Rgb Ramp(const std::vector<Stop>& stops, double t);

// A billowing cloud of fire and smoke. The density falls off from the centre and is roughened
// by fractal noise; the cloud is drawn where the density is positive, coloured by its heat.
struct CloudCell {
  double cx, cy, radius;
  double heat;     // 1: white-hot core, 0: cold smoke
  double breakup;  // raises the density needed to show: the cloud tears into wisps
  double hollow;   // thins the middle as the fire burns out
  double roughness;
  double scale;                             // noise features per radius
  double drift;                             // moves the noise upwards from cell to cell
  double coreBase = 0.35, coreSlope = 2.2;  // heat across the cloud: base + slope * density
};

void DrawCloudCell(Canvas& canvas, const ValueNoise& noise, const CloudCell& cloud,
                   const std::vector<Stop>& fire, Rgb smoke);

}  // namespace artgen
