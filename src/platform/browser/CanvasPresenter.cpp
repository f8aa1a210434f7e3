#include "platform/browser/CanvasPresenter.h"

#include <emscripten.h>

#include "platform/engine/Error.h"

// The canvas's 2D context, asked for once for the page's life; 0 when the canvas gives none.
// (The JavaScript here compares with == and !=: the layout tool splits their three-character
// forms.)
EM_JS(int, CanvasOpen, (), {
  var canvas = Module['canvas'];
  var state = Module['vortanCanvas'];
  if (state && state.canvas == canvas) return 1;
  var context = canvas.getContext('2d', {alpha : false});
  if (!context) return 0;
  state = {canvas : canvas, context : context, pixels : 0, width : 0, height : 0, image : null};
  // The last picture, read in place from the program's memory; made anew when the memory grew
  // (which leaves the old view empty) or the picture moved.
  state.imageOf = function(pixels, width, height) {
    if (!state.image || state.image.data.buffer != HEAPU8.buffer || state.pixels != pixels ||
        state.width != width || state.height != height) {
      state.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                                  width, height);
      state.pixels = pixels;
      state.width = width;
      state.height = height;
    }
    return state.image;
  };
  // A context the browser lost and gave back is blank: the last picture goes on it again.
  canvas.addEventListener(
      'contextrestored', function() {
        if (!state.pixels) return;
        context.putImageData(state.imageOf(state.pixels, state.width, state.height), 0, 0);
      });
  Module['vortanCanvas'] = state;
  return 1;
});

// Puts the rectangles (x, y, w, h each) of the picture on the canvas, or the whole picture when
// the canvas's size had to change (which blanks it).
EM_JS(void, CanvasShow, (const void* pixels, int width, int height, const int* rects, int count), {
  var state = Module['vortanCanvas'];
  var canvas = state.canvas;
  var image = state.imageOf(pixels, width, height);
  if (canvas.width != width || canvas.height != height) {
    canvas.width = width;
    canvas.height = height;
    state.context.putImageData(image, 0, 0);
    return;
  }
  for (var i = 0; i < count; ++i) {
    var r = (rects >> 2) + 4 * i;
    state.context.putImageData(image, 0, 0, HEAP32[r], HEAP32[r + 1], HEAP32[r + 2], HEAP32[r + 3]);
  }
});

namespace vortan::platform::browser {

namespace {

// The part of the picture into the canvas's pixels of the same size.
void ToCanvasPixels(const Pixmap& picture, const TRect& part, std::uint32_t* canvas) {
  for (int y = part.Top; y < part.Bottom; ++y) {
    const Pixel* in = picture.Row(y);
    std::uint32_t* out = canvas + static_cast<std::ptrdiff_t>(y) * picture.width;
    for (int x = part.Left; x < part.Right; ++x) out[x] = CanvasPixel(in[x]);
  }
}

}  // namespace

CanvasPresenter::CanvasPresenter() {
  if (!CanvasOpen()) throw PlatformError("Cannot draw on the page: its canvas gives no 2D context");
}

bool CanvasPresenter::Draw(const Pixmap& picture, std::span<const TRect> changed) {
  if (picture.Empty()) return false;
  const TRect all = picture.Bounds();
  if (picture.width != width_ || picture.height != height_) {
    width_ = picture.width;
    height_ = picture.height;
    rgba_.assign(static_cast<std::size_t>(width_) * height_, 0);
    changed = std::span(&all, 1);
  }
  toShow_.clear();
  for (const TRect& r : changed) {
    const TRect part = Intersection(r, all);
    if (part.Empty()) continue;
    ToCanvasPixels(picture, part, rgba_.data());
    toShow_.insert(toShow_.end(),
                   {part.Left, part.Top, part.Right - part.Left, part.Bottom - part.Top});
  }
  placed_ = {0, 0, width_, height_};
  return true;
}

bool CanvasPresenter::Show() {
  CanvasShow(rgba_.data(), width_, height_, toShow_.data(), static_cast<int>(toShow_.size() / 4));
  return true;
}

std::unique_ptr<Presenter> MakeCanvasPresenter(SDL_Window*) {
  return std::make_unique<CanvasPresenter>();
}

}  // namespace vortan::platform::browser
