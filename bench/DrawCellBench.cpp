// A frame's worth of pictures drawn with DrawCell, next to SDL's keyed RLE blits of the same
// pictures at the same places; and the cost of one pixel test of the plane against a storey.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/Images.h"
#include "platform/decoders/PictureDecoder.h"
#include "platform/engine/DXDraw.h"
#include "platform/engine/ImageList.h"

namespace {

using vortan::platform::ColorToPixel;
using vortan::platform::kSurfaceHeight;
using vortan::platform::kSurfaceWidth;
using vortan::platform::Pixmap;
using vortan::platform::TDXImageList;
using vortan::platform::TPictureCollectionItem;

struct Placement {
  const char* picture;
  int x, y, cell;
};

// The scene as the game lays it out: sky, instrument panel, ground strip, 29 trees, 50 storeys
// in seven columns and the plane, some of them running off the surface's edges.
std::vector<Placement> Scene() {
  std::vector<Placement> scene = {{"bgr", 0, 0, 0}, {"pribori", 0, 437, 0}, {"ground", 0, 437, 0}};
  std::uint32_t seed = 1;
  int x = 70;
  for (int i = 0; i < 29; ++i) {
    seed = seed * 134775813u + 1u;
    x += static_cast<int>((seed >> 16) % 28);
    scene.push_back({"tree", x, 402, 0});
  }
  const Placement columns[] = {{"aBOSS", 420, 0, 0}, {"wBOSS", 490, 0, 0}, {"GBOSS", 560, 0, 0},
                               {"bBOSS", 350, 0, 0}, {"aBOSS", 280, 0, 0}, {"GBOSS", 210, 0, 0},
                               {"wBOSS", 140, 0, 0}};
  for (int storey = 0; storey < 50; ++storey) {
    const Placement& c = columns[storey % 7];
    scene.push_back({c.picture, c.x, 405 - 32 * (storey / 7), 0});
  }
  scene.push_back({"biplan", 400, 150, 1});
  return scene;
}

TDXImageList& Pictures() {
  static TDXImageList list = [] {
    TDXImageList l(vortan::data::ImageItems(vortan::platform::DecodePicture));
    l.Initialize();
    return l;
  }();
  return list;
}

void BM_DrawCellScene(benchmark::State& state) {
  auto& list = Pictures();
  struct Draw {
    const TPictureCollectionItem* item;
    int x, y, cell;
  };
  std::vector<Draw> draws;
  for (const Placement& p : Scene())
    draws.push_back({&list.ItemByName(p.picture), p.x, p.y, p.cell});
  Pixmap surface(kSurfaceWidth, kSurfaceHeight);
  for (auto _ : state) {
    for (const Draw& d : draws) d.item->DrawCell(surface, d.x, d.y, d.cell);
    benchmark::DoNotOptimize(surface.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawCellScene);

struct SdlPicture {
  SDL_Surface* surface;
  int cellWidth, cellHeight;
};

// Each picture as an SDL surface of the back buffer's format, keyed with RLE where the item is
// transparent.
SDL_Surface* ToSdl(const TPictureCollectionItem& item) {
  const Pixmap& p = item.Picture();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_RGB888);
  if (!s) throw std::runtime_error(SDL_GetError());
  for (int y = 0; y < p.height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, p.Row(y),
                static_cast<std::size_t>(p.width) * 4);
  if (item.Transparent()) SDL_SetColorKey(s, SDL_RLEACCEL, ColorToPixel(item.TransparentColor()));
  return s;
}

void BM_SdlRleBlitScene(benchmark::State& state) {
  auto& list = Pictures();
  struct Blit {
    SDL_Surface* source;
    SDL_Rect from;
    int x, y;
  };
  std::vector<SDL_Surface*> made;
  std::vector<Blit> blits;
  for (const Placement& p : Scene()) {
    const auto& item = list.ItemByName(p.picture);
    made.push_back(ToSdl(item));
    blits.push_back({made.back(),
                     {p.cell * item.CellWidth(), 0, item.CellWidth(), item.CellHeight()},
                     p.x,
                     p.y});
  }
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, kSurfaceWidth, kSurfaceHeight, 32, SDL_PIXELFORMAT_RGB888);
  // The first blit encodes the RLE form; do it before timing.
  for (Blit& b : blits) {
    SDL_Rect to{b.x, b.y, 0, 0};
    SDL_BlitSurface(b.source, &b.from, target, &to);
  }
  for (auto _ : state) {
    for (Blit& b : blits) {
      SDL_Rect to{b.x, b.y, 0, 0};  // SDL writes the clipped rectangle back
      SDL_BlitSurface(b.source, &b.from, target, &to);
    }
    benchmark::DoNotOptimize(target->pixels);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  for (SDL_Surface* s : made) SDL_FreeSurface(s);
  SDL_FreeSurface(target);
}
BENCHMARK(BM_SdlRleBlitScene);

// The plane (cell 1, 108 x 52) against a storey (62 x 32) at every placement where their boxes
// overlap, stepping 3 pixels; each iteration is one test.
std::vector<std::pair<int, int>> Overlaps() {
  std::vector<std::pair<int, int>> at;
  for (int y = -31; y < 52; y += 3)
    for (int x = -61; x < 108; x += 3) at.emplace_back(x, y);
  return at;
}

void BM_PixelTestPlaneStorey(benchmark::State& state) {
  auto& list = Pictures();
  const auto& plane = list.ItemByName("biplan");
  const auto& storey = list.ItemByName("aBOSS");
  const auto at = Overlaps();
  std::size_t i = 0;
  int touching = 0;
  for (auto _ : state) {
    const auto [x, y] = at[i];
    const bool touch = CellsTouch(plane, 1, 400, 150, storey, 0, 400 + x, 150 + y);
    touching += touch;
    benchmark::DoNotOptimize(touch);
    if (++i == at.size()) i = 0;
  }
  state.counters["touching"] = benchmark::Counter(touching, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PixelTestPlaneStorey);

// The same placements tested pixel by pixel, for scale.
void BM_PixelTestPlaneStoreyByPixel(benchmark::State& state) {
  auto& list = Pictures();
  const auto& plane = list.ItemByName("biplan");
  const auto& storey = list.ItemByName("aBOSS");
  const auto at = Overlaps();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto [dx, dy] = at[i];
    bool touch = false;
    for (int y = 0; y < 52 && !touch; ++y)
      for (int x = 0; x < 108 && !touch; ++x)
        touch = plane.Opaque(1, x, y) && storey.Opaque(0, x - dx, y - dy);
    benchmark::DoNotOptimize(touch);
    if (++i == at.size()) i = 0;
  }
}
BENCHMARK(BM_PixelTestPlaneStoreyByPixel);

}  // namespace
