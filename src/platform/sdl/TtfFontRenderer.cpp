/*
 * Turns strings into 8-bit coverage maps with SDL_ttf and blends them into a picture in the colour
 * asked for. DrawText and TextBounds both go through CoverageOf, which keeps a small cache of
 * rendered strings and calls FontOf for a font opened once per pixel height. The SDL_ttf functions
 * are reached through Ttf(), which fetches them from the library at run time. The colour is no
 * part of the cache key, so one map serves a string in every colour.
 */
#include "platform/sdl/TtfFontRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/engine/Error.h"
#include "platform/system/LateLibrary.h"

extern "C" {
extern const std::uint8_t vortan_font_data[];
extern const std::uint64_t vortan_font_size;
}

namespace vortan::platform {

namespace {

// The same name for every SDL_ttf 2 release.
constexpr const char* kTtfLibrary = "libSDL2_ttf-2.0.so.0";

// The font engine's functions, from its library opened with the first font renderer.
struct TtfFunctions {
  explicit TtfFunctions(const LateLibrary& library)
      : Init(VORTAN_LATE_FUNCTION(library, TTF_Init)),
        Quit(VORTAN_LATE_FUNCTION(library, TTF_Quit)),
        OpenFontRW(VORTAN_LATE_FUNCTION(library, TTF_OpenFontRW)),
        CloseFont(VORTAN_LATE_FUNCTION(library, TTF_CloseFont)),
        RenderUTF8_Blended(VORTAN_LATE_FUNCTION(library, TTF_RenderUTF8_Blended)) {}

  // decltype takes each type from SDL_ttf.h, so a call through the pointer is checked like a
  // direct one.
  decltype(&TTF_Init) Init;
  decltype(&TTF_Quit) Quit;
  decltype(&TTF_OpenFontRW) OpenFontRW;
  decltype(&TTF_CloseFont) CloseFont;
  decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended;
};

// Raises a PlatformError when the library is missing.
const TtfFunctions& Ttf() {
  // Opened on the first call. If that throws, the static stays unset and the next call tries
  // again.
  static const LateLibrary library(kTtfLibrary);
  static const TtfFunctions functions(library);
  return functions;
}

// Mixes one 8-bit channel of the text colour over the picture's by the coverage.
std::uint32_t Mix(std::uint32_t over, std::uint32_t under, std::uint32_t alpha) {
  // Adding 127 rounds to the nearest: over 10, under 0, alpha 200 gives 2127 / 255 = 8, where
  // plain division would give 7.
  return (over * alpha + under * (255 - alpha) + 127) / 255;
}

Pixel Blend(Pixel text, Pixel under, std::uint8_t alpha) {
  if (alpha == 255) return text;
  const std::uint32_t r = Mix(RedOf(text), RedOf(under), alpha);
  const std::uint32_t g = Mix(GreenOf(text), GreenOf(under), alpha);
  const std::uint32_t b = Mix(BlueOf(text), BlueOf(under), alpha);
  return (r << 16) | (g << 8) | b;
}

}  // namespace

std::span<const std::uint8_t> EmbeddedFont() {
  return {vortan_font_data, static_cast<std::size_t>(vortan_font_size)};
}

void TtfFontRenderer::FontCloser::operator()(TTF_Font* font) const {
  Ttf().CloseFont(font);
}

TtfFontRenderer::TtfFontRenderer() {
  if (Ttf().Init() != 0)
    throw PlatformError(std::string("Cannot start the font engine: ") + SDL_GetError());
  // Room for the full cache up front, so appending does not move entries.
  cache_.reserve(kCachedStrings);
}

TtfFontRenderer::~TtfFontRenderer() {
  // Fonts must close before Quit; left to the member's own destruction, they would close after it.
  fonts_.clear();
  Ttf().Quit();
}

TTF_Font& TtfFontRenderer::FontOf(int pixelHeight) {
  auto found = fonts_.find(pixelHeight);
  if (found != fonts_.end()) return *found->second;
  const auto font = EmbeddedFont();
  // The stream reads the embedded bytes in place; they last as long as the program, as the open
  // font needs. The 1 passed to OpenFontRW hands the stream over to be closed.
  SDL_RWops* stream = SDL_RWFromConstMem(font.data(), static_cast<int>(font.size()));
  // At the library's 72 dpi a point is a pixel, so the point size is the em in pixels.
  TTF_Font* opened = stream ? Ttf().OpenFontRW(stream, 1, pixelHeight) : nullptr;
  if (!opened) throw PlatformError(std::string("Cannot open the font: ") + SDL_GetError());
  return *fonts_.emplace(pixelHeight, opened).first->second;
}

// The reference holds only until the next call, which may overwrite that entry.
const TtfFontRenderer::Coverage& TtfFontRenderer::CoverageOf(std::string_view text,
                                                             int pixelHeight) {
  ++uses_;
  for (Coverage& c : cache_) {
    if (c.pixelHeight == pixelHeight && c.text == text) {
      c.lastUse = uses_;
      return c;
    }
  }
  Coverage rendered{pixelHeight, std::string(text), 0, 0, {}, uses_};
  constexpr SDL_Color kOpaqueWhite{255, 255, 255, 255};
  SDL_Surface* surface =
      Ttf().RenderUTF8_Blended(&FontOf(pixelHeight), rendered.text.c_str(), kOpaqueWhite);
  // A string that renders nothing (empty, or only unknown characters) is kept as an empty one.
  if (surface) {
    // ARGB8888 puts alpha in the top byte of each 32-bit pixel, hence the shift by 24 below. Rows
    // are stepped by pitch, which may exceed the width in bytes.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) throw PlatformError(std::string("Cannot render text: ") + SDL_GetError());
    rendered.width = argb->w;
    rendered.height = argb->h;
    rendered.alpha.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    for (int row = 0; row < argb->h; ++row) {
      const auto* source = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(argb->pixels) + row * argb->pitch);
      for (int col = 0; col < argb->w; ++col)
        rendered.alpha[static_cast<std::size_t>(row * argb->w + col)] =
            static_cast<std::uint8_t>(source[col] >> 24);
    }
    SDL_FreeSurface(argb);
  }
  if (cache_.size() < kCachedStrings) return cache_.emplace_back(std::move(rendered));
  // With the cache full, the entry with the smallest lastUse gives up its place.
  auto oldest = std::min_element(cache_.begin(), cache_.end(), [](const auto& a, const auto& b) {
    return a.lastUse < b.lastUse;
  });
  *oldest = std::move(rendered);
  return *oldest;
}

TRect TtfFontRenderer::TextBounds(int x, int y, std::string_view text, int pixelHeight) {
  if (text.empty() || pixelHeight <= 0) return {};
  // Measuring renders the string, so drawing it next at the same height finds it cached.
  const Coverage& c = CoverageOf(text, pixelHeight);
  return {x, y, x + c.width, y + c.height};
}

void TtfFontRenderer::DrawText(Pixmap& target, int x, int y, std::string_view text, Pixel colour,
                               int pixelHeight) {
  if (text.empty() || pixelHeight <= 0) return;
  const Coverage& c = CoverageOf(text, pixelHeight);
  // Clips to the target: at x = -5, a 40-wide text on a 30-wide picture draws columns 5 to 34,
  // landing on 0 to 29. Text wholly outside leaves an empty range.
  const int left = std::max(0, -x);
  const int top = std::max(0, -y);
  const int right = std::min(c.width, target.width - x);
  const int bottom = std::min(c.height, target.height - y);
  for (int row = top; row < bottom; ++row) {
    const std::uint8_t* alpha = c.alpha.data() + static_cast<std::ptrdiff_t>(row) * c.width;
    Pixel* out = target.Row(y + row);
    for (int col = left; col < right; ++col)
      if (alpha[col] != 0) out[x + col] = Blend(colour, out[x + col], alpha[col]);
  }
}

}  // namespace vortan::platform
