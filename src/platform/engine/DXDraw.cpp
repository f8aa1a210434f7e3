/*
 * Redraws and presents only the parts of the back buffer that differ from the last frame. A frame
 * runs CanDraw, Invalidate, Fill, the scene's drawing, Canvas with its TextOut calls, Release and
 * ShowFrame, in that order. They share damage_: Invalidate sets it, Fill paints it, Release widens
 * it where texts changed, and ShowFrame hands it to the screen.
 */
#include "platform/engine/DXDraw.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vortan::platform {

namespace {

// Points to pixels at 96 pixels per inch: 12 points make a character 16 pixels high.
int PointsToPixels(int points) {
  // Adding half the divisor rounds to the nearest pixel: 8 points give 804 / 72, so 11.
  return (points * 96 + 36) / 72;
}

bool AnyContains(std::span<const TRect> rects, const TRect& r) {
  return std::any_of(rects.begin(), rects.end(), [&](const TRect& d) { return d.Contains(r); });
}

bool AnyOverlaps(std::span<const TRect> rects, const TRect& r) {
  return std::any_of(rects.begin(), rects.end(), [&](const TRect& d) { return d.Overlaps(r); });
}

bool Listed(const std::vector<TextRecord>& texts, const TextRecord& t) {
  return std::find(texts.begin(), texts.end(), t) != texts.end();
}

}  // namespace

void AddDamage(std::vector<TRect>& damage, TRect r) {
  if (r.Empty()) return;
  for (std::size_t i = 0; i < damage.size();) {
    const TRect both = Union(damage[i], r);
    // Merge only when it costs no extra pixels: two 10 x 10 squares side by side unite into 200,
    // equal to their sum; two touching at a corner would need 400 and stay apart.
    if (both.Area() <= damage[i].Area() + r.Area()) {
      r = both;
      damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;  // the grown rectangle may now take in one passed over
    } else {
      ++i;
    }
  }
  damage.push_back(r);
}

void TCanvas::Take() {
  // A second Canvas() before Release must not drop the texts already written.
  if (taken_) return;
  taken_ = true;
  texts_.clear();
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  const TRect bounds =
      Intersection(font_.TextBounds(x, y, text, PointsToPixels(points_)), owner_.buffer_.Bounds());
  // Only recorded here, with the colour and size of this moment, so later font changes do not
  // affect it.
  texts_.push_back({x, y, std::string(text), colour_, points_, bounds});
}

void TCanvas::Release() {
  if (!taken_) return;
  taken_ = false;
  owner_.DrawTexts(texts_);
}

TDXDraw::TDXDraw(FontRenderer& font)
    : buffer_(kSurfaceWidth, kSurfaceHeight), canvas_(*this, font), font_(font) {
  Whole();
}

void TDXDraw::Initialize(Screen& screen) {
  if (screen_) return;
  screen_ = &screen;
  Whole();
  FillRect(buffer_.Bounds(), 0);
  // The buffer was just blanked, so no earlier text still stands on it.
  shownTexts_.clear();
  if (OnInitialize) OnInitialize();
}

void TDXDraw::Finalize() {
  if (!screen_) return;
  if (OnFinalize) OnFinalize();
  screen_ = nullptr;
}

void TDXDraw::Whole() {
  whole_ = true;
  damage_.assign(1, buffer_.Bounds());
}

bool TDXDraw::CanDraw() {
  if (!screen_ || screen_->Unseen()) return false;
  if (screen_->Lost()) {
    if (!screen_->Restore()) return false;
    Whole();
    FillRect(buffer_.Bounds(), 0);
    if (OnRestoreSurface) OnRestoreSurface();
  }
  return !screen_->Lost();
}

void TDXDraw::Invalidate(std::span<const TRect> changed) {
  if (whole_ || WholeFrames) {
    Whole();
    // Whole has just set the flag again; cleared, it lets the next frame be a partial one.
    whole_ = false;
    return;
  }
  damage_.clear();
  // FillRect does not clip, so the rectangles are cut to the buffer here.
  for (const TRect& r : changed) AddDamage(damage_, Intersection(r, buffer_.Bounds()));
}

void TDXDraw::FillRect(const TRect& r, Pixel colour) {
  const auto byte = static_cast<std::uint8_t>(colour);
  const bool bytewise = colour == Pixel{byte} * 0x01010101u;  // black, the colour of every frame
  const auto width = static_cast<std::size_t>(r.Right - r.Left);
  for (int y = r.Top; y < r.Bottom; ++y) {
    Pixel* row = buffer_.Row(y) + r.Left;
    if (bytewise)
      std::memset(row, byte, width * sizeof(Pixel));
    else
      std::fill(row, row + width, colour);
  }
}

void TDXDraw::Fill(Pixel colour) {
  fillColour_ = colour;
  for (const TRect& r : damage_) FillRect(r, colour);
}

TCanvas& TDXDraw::Canvas() {
  canvas_.Take();
  return canvas_;
}

void TDXDraw::DrawTexts(const std::vector<TextRecord>& texts) {
  // Where a text came, went or changed, its pixels are drawn anew.
  std::vector<TRect> redraw;
  auto changed = [&](const TextRecord& t, const std::vector<TextRecord>& others) {
    if (!Listed(others, t) && !AnyContains(damage_, t.bounds)) AddDamage(redraw, t.bounds);
  };
  for (const TextRecord& t : shownTexts_) changed(t, texts);
  for (const TextRecord& t : texts) changed(t, shownTexts_);
  // A text is blended over what lies beneath, so one that a damaged rectangle crosses is drawn
  // whole, over a background redrawn whole.
  for (bool grew = true; grew;) {
    grew = false;
    for (const TextRecord& t : texts) {
      if (AnyContains(damage_, t.bounds) || AnyContains(redraw, t.bounds)) continue;
      if (!AnyOverlaps(damage_, t.bounds) && !AnyOverlaps(redraw, t.bounds)) continue;
      // The new rectangle may reach a text already passed over, hence another round. The loop ends
      // because a text once added lies inside a rectangle of redraw and is skipped from then on.
      AddDamage(redraw, t.bounds);
      grew = true;
    }
  }
  if (!redraw.empty()) {
    for (const TRect& r : redraw) FillRect(r, fillColour_);
    if (OnRedraw) OnRedraw(redraw);
    damage_.insert(damage_.end(), redraw.begin(), redraw.end());
  }
  // A text that touches a redrawn rectangle now lies wholly inside one, so it is blended over
  // fresh background; the others still stand from the last frame.
  for (const TextRecord& t : texts)
    if (AnyOverlaps(damage_, t.bounds))
      font_.DrawText(buffer_, t.x, t.y, t.text, t.colour, PointsToPixels(t.points));
  shownTexts_ = texts;
}

void TDXDraw::ShowFrame() {
  if (!CanDraw()) return;
  screen_->Present(buffer_, damage_, true);
}

void TDXDraw::Repaint() {
  // A lost screen is left for CanDraw to restore.
  if (!screen_ || screen_->Lost()) return;
  const TRect all = buffer_.Bounds();
  screen_->Present(buffer_, std::span(&all, 1), false);
}

}  // namespace vortan::platform
