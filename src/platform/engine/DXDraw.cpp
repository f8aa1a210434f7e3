#include "platform/engine/DXDraw.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vortan::platform {

namespace {
// Points to pixels at 96 pixels per inch: 12 points make a character 16 pixels high.
int PointsToPixels(int points) {
  return (points * 96 + 36) / 72;
}
}  // namespace

void TCanvas::Take() {
  if (taken_) return;
  taken_ = true;
  texts_.clear();
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  font_.DrawText(target_, x, y, text, colour_, PointsToPixels(points_));
  texts_.push_back({x, y, std::string(text), colour_, points_});
}

TDXDraw::TDXDraw(FontRenderer& font)
    : buffer_(kSurfaceWidth, kSurfaceHeight), canvas_(buffer_, font) {}

void TDXDraw::Initialize(Screen& screen) {
  if (screen_) return;
  screen_ = &screen;
  buffer_ = Pixmap(kSurfaceWidth, kSurfaceHeight);
  if (OnInitialize) OnInitialize();
}

void TDXDraw::Finalize() {
  if (!screen_) return;
  if (OnFinalize) OnFinalize();
  screen_ = nullptr;
}

bool TDXDraw::CanDraw() {
  if (!screen_) return false;
  if (screen_->Lost()) {
    if (!screen_->Restore()) return false;
    Fill(0);
    if (OnRestoreSurface) OnRestoreSurface();
  }
  return !screen_->Lost();
}

void TDXDraw::Fill(Pixel colour) {
  // Black, the colour of every frame, is one memset.
  const auto byte = static_cast<std::uint8_t>(colour);
  if (colour == Pixel{byte} * 0x01010101u)
    std::memset(buffer_.pixels.data(), byte, buffer_.pixels.size() * sizeof(Pixel));
  else
    std::fill(buffer_.pixels.begin(), buffer_.pixels.end(), colour);
}

TCanvas& TDXDraw::Canvas() {
  canvas_.Take();
  return canvas_;
}

void TDXDraw::ShowFrame() {
  if (!CanDraw()) return;
  screen_->Present(buffer_, true);
}

void TDXDraw::Repaint() {
  if (screen_ && !screen_->Lost()) screen_->Present(buffer_, false);
}

}  // namespace vortan::platform
