// Plays the game headless with the autopilot and writes the back buffer of chosen moments to PNG
// files, for the documentation: vortan_snapshots <output-dir>
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/engine/KeyCodes.h"
#include "platform/sdl/TtfFontRenderer.h"
#include "support/Autopilot.h"

namespace {

using vortan::Autopilot;
using vortan::GameHarness;

bool WritePng(const vortan::platform::Pixmap& frame, const std::filesystem::path& path) {
  // Cairo's RGB24 is our 0x00RRGGBB pixel; rows are packed, as cairo wants for this width.
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, frame.width);
  if (stride != frame.width * 4) return false;
  auto* data =
      reinterpret_cast<unsigned char*>(const_cast<vortan::platform::Pixel*>(frame.pixels.data()));
  cairo_surface_t* surface = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24,
                                                                 frame.width, frame.height, stride);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

// An air explosion a little way into its animation, while the plane is still flying.
bool ExplosionShowing(GameHarness& h) {
  for (auto* t : h.All<vortan::game::TBoSS>())
    if (!t->Hittable && t->FramePos >= 2.5 && t->FramePos < 4) return h.Plane() != nullptr;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output-dir>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);

  vortan::platform::TtfFontRenderer font;
  GameHarness h(/*shown=*/true, &font);
  Autopilot pilot(h);
  h.Start();
  for (int mission = 1; mission <= 2; ++mission) {
    if (!pilot.FlyMission()) return 1;
    h.Key(vortan::platform::VK_RETURN);
  }
  // Mission 3: the second pass, once a storey has just been blown up.
  bool shot = false;
  for (int tick = 0; tick < 20000 && !shot; ++tick) {
    pilot.Decide();
    h.TickAt60(1);
    if (h.Plane() && h.Plane()->Y >= 105 && ExplosionShowing(h))
      shot = WritePng(h.Form().DXDraw1.Surface(), out / "mission3.png");
  }
  if (!shot || !pilot.FlyMission()) return 1;
  h.TickAt60(30);
  return WritePng(h.Form().DXDraw1.Surface(), out / "landed.png") ? 0 : 1;
}
