/*
 * Writes each picture as an enlarged PNG, then builds a mock scene from single cells and saves it
 * whole and as two enlarged crops. Cells are looked up by name and painted straight into the
 * scene, so the order of the draw calls decides what stands in front.
 */
#include "Preview.h"

#include <algorithm>

#include "Art.h"
#include "Canvas.h"

namespace artgen {
namespace {

// The name must be in the list, as the search result is dereferenced directly.
const Picture& Find(const std::vector<Picture>& pictures, const std::string& name) {
  return *std::find_if(pictures.begin(), pictures.end(),
                       [&](const Picture& p) { return p.name == name; });
}

// Draws one cell, leaving out the key colour like the image list does.
void DrawCell(RgbImage& target, const Picture& p, int cell, int x, int y) {
  for (int py = 0; py < p.cellHeight; ++py)
    for (int px = 0; px < p.cellWidth; ++px) {
      const int tx = x + px, ty = y + py;
      if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) continue;
      // Cells lie side by side in one row: with cells 40 pixels wide, cell 2 starts at column 80.
      const Rgb c = p.image.At(cell * p.cellWidth + px, py);
      if (p.keyed && c == p.key) continue;
      target.At(tx, ty) = c;
    }
}

}  // namespace

void WritePreviews(const std::vector<Picture>& pictures, const std::string& directory) {
  for (const Picture& p : pictures) {
    // The largest whole factor that fits 1900 by 400, held to 1 to 6. An 800 by 16 picture gets
    // min(2, 25) = 2; an 800 by 600 one gets min(2, 0) = 0, raised to 1.
    const int scale = std::clamp(std::min(1900 / p.image.width, 400 / p.image.height), 1, 6);
    WritePng(p.image, scale, directory + "/" + p.name + ".png");
  }
  RgbImage scene(798, 602);
  auto draw = [&](const std::string& name, int cell, int x, int y) {
    DrawCell(scene, Find(pictures, name), cell, x, y);
  };
  draw("bgr", 0, 0, 0);
  draw("pribori", 0, 0, 437);
  draw("fuel", 0, 15, 400);
  const int trees[] = {70,  70,  94,  99,  106, 124, 132, 136, 146, 157, 159, 172, 173, 196, 197,
                       205, 230, 240, 261, 270, 289, 312, 332, 340, 344, 353, 366, 372, 395};
  // Right to left, so where trees overlap the left one is in front; 28 is the last index of the
  // list.
  for (int i = 28; i >= 0; --i) draw("tree", 0, trees[i], 402);
  // Mission 5's stacks, a bomb, a burst and a blast.
  const struct {
    int x;
    const char* name;
    int storeys;
  } columns[] = {{420, "aboss", 4},  {490, "wboss", 5}, {560, "gboss", 8}, {350, "bboss", 7},
                 {280, "aboss", 10}, {210, "gboss", 8}, {140, "wboss", 6}};
  for (const auto& c : columns)
    for (int k = 0; k < c.storeys; ++k) draw(c.name, 0, c.x, 405 - 32 * k);
  draw("airexpl", 2, 560, 160);
  draw("airexpl", 5, 420, 260);
  draw("expl", 3, 660, 425);
  draw("bomba", 0, 620 + 8, 65 + 53);
  draw("bomba", 1, 600, 250);
  draw("biplan", 0, 620, 65);
  draw("biplandown", 0, 649, 384);
  // Drawn after the stacks and trees to cover whatever reaches below row 437.
  draw("ground", 0, 0, 437);
  WritePng(scene, 1, directory + "/scene.png");
  RgbImage zoom(300, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) zoom.At(x, y) = scene.At(480 + x, 40 + y);
  WritePng(zoom, 3, directory + "/scene-zoom.png");
  RgbImage ground(300, 120);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 300; ++x) ground.At(x, y) = scene.At(0 + x, 360 + y);
  WritePng(ground, 3, directory + "/scene-ground.png");
}

}  // namespace artgen
