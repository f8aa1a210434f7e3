#pragma once

namespace vortan::platform {

// A rectangle in pixels: top-left corner and size.
struct Placement {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const Placement&) const = default;
};

// Where a picture goes in an area of the given size: centred, its proportions kept, by the largest
// whole factor when at least twice its size fits (sharp pixels), otherwise scaled smoothly to fit
// (a window between one and two sizes, or smaller than the picture). Never empty.
Placement FitPicture(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight);

// Whether the placement is a whole multiple of the picture's size (drawn by repeating pixels).
bool WholeFactor(const Placement& placed, int pictureWidth, int pictureHeight);

// A point of a window (in the window system's units) as a point of the picture placed in its
// drawable (in pixels, which high-density displays have more of). Points beside the picture map
// outside 0..size.
struct PicturePoint {
  int x = 0;
  int y = 0;
  bool operator==(const PicturePoint&) const = default;
};
PicturePoint PictureFromWindow(int windowX, int windowY, int windowWidth, int windowHeight,
                               int drawableWidth, int drawableHeight, int pictureWidth,
                               int pictureHeight);

// A window of the given size placed on a usable area of the screen: shrunk to fit with its
// proportions kept where it is larger, then centred, its top-left corner on the area.
Placement PlaceWindow(int width, int height, const Placement& usable);

}  // namespace vortan::platform
