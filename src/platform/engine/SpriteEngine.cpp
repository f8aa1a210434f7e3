/*
 * Moves, hit-checks, draws and destroys sprites that enter their engine's lists from the TSprite
 * constructor and leave them from its destructor. Kill only queues a sprite, and RemoveKilled
 * deletes it later, so pointers and indexes hold while sprites are being walked. DrawAll stores in
 * each sprite the look it was drawn with, and Changes compares that with the look it has now.
 * Changes therefore has to be asked before the DrawAll that repaints its rectangles, as afterwards
 * the looks agree.
 */
#include "platform/engine/SpriteEngine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/DXDraw.h"

namespace vortan::platform {

namespace {

int Trunc(double v) {
  return static_cast<int>(v);
}  // toward zero, as the rectangles need

void Erase(std::vector<TSprite*>& list, const TSprite* s) {
  if (auto it = std::find(list.begin(), list.end(), s); it != list.end()) list.erase(it);
}

}  // namespace

TSprite::TSprite(TSpriteEngine& engine) : engine_(engine) {
  engine_.Register(*this);
}

TSprite::~TSprite() {
  engine_.Unregister(*this);
}

void TSprite::SetDepth(std::int32_t depth) {
  if (depth == depth_) return;
  engine_.Forget(*this);  // drawn in another order, it may cover or be covered differently
  depth_ = depth;
  Erase(engine_.drawList_, this);
  engine_.InsertIntoDrawList(*this);
}

TRect TSprite::SpriteRect() const {
  const int left = Trunc(X);
  const int top = Trunc(Y);
  return {left, top, left + Width, top + Height};
}

TSprite::Look TSprite::Appearance() const {
  return {SpriteRect()};
}

void TSprite::CheckHits() {
  if (killed_ || !Hittable) return;
  const TRect r = SpriteRect();
  // Sprites made by a HandleHit during the check are appended past this count and not visited.
  const std::size_t count = engine_.sprites_.size();
  // Walks by index because a HandleHit that creates a sprite can make the vector reallocate, which
  // would invalidate iterators.
  for (std::size_t i = 0; i < count; ++i) {
    TSprite& s = *engine_.sprites_[i];
    if (&s == this || !s.Hittable) continue;
    if (r.Overlaps(s.SpriteRect()) && TestContact(s) && s.TestContact(*this)) HandleHit(s);
  }
}

void TSprite::Kill() {
  // The kill list may hold a sprite only once: Unregister erases a single entry, so a second one
  // would be left pointing at a deleted sprite.
  if (killed_) return;
  killed_ = true;
  engine_.killList_.push_back(this);
}

void TImageSprite::Advance(std::uint32_t elapsed) {
  FramePos += FrameSpeed * elapsed;
  if (FrameLooped) {
    if (FrameCount > 0) {
      // Takes off whole cycles, however many passed: with 4 cells, 9.5 becomes 1.5. A position of
      // -1 running backwards is left as it is here and becomes 3 on the next line.
      FramePos -= std::trunc(FramePos / FrameCount) * FrameCount;
      if (FramePos < 0) FramePos += FrameCount;
    } else {
      FramePos = 0;
    }
  } else {
    // Running off either end holds the end cell and stops the animation. With FrameCount 0 this
    // gives -1, which the check below brings back to 0.
    if (FramePos >= FrameCount) {
      FramePos = FrameCount - 1;
      FrameSpeed = 0;
    }
    if (FramePos < 0) {
      FramePos = 0;
      FrameSpeed = 0;
    }
  }
}

int TImageSprite::Cell() const {
  return Trunc(FramePos);
}

std::pair<int, int> TImageSprite::DrawPosition() const {
  const TRect r = SpriteRect();
  if (!Image) return {r.Left, r.Top};
  // A cell larger than the sprite gets a negative offset: Width 20 with a 32 pixel cell starts 6
  // pixels left of the rectangle.
  return {r.Left + (Width - Image->CellWidth()) / 2, r.Top + (Height - Image->CellHeight()) / 2};
}

void TImageSprite::Render(Pixmap& surface, const TRect& clip) {
  if (!Image) return;
  const auto [x, y] = DrawPosition();
  Image->DrawCell(surface, x, y, Cell(), clip);
}

TSprite::Look TImageSprite::Appearance() const {
  if (!Image) return {};
  const auto [x, y] = DrawPosition();
  return {{x, y, x + Image->CellWidth(), y + Image->CellHeight()}, Image, Cell()};
}

bool TImageSprite::TestContact(TSprite& other) {
  auto* o = dynamic_cast<TImageSprite*>(&other);
  // Without cells to compare, the rectangle overlap CheckHits has already found is enough.
  // CheckHits asks both sprites, so PixelExact on either of two image sprites brings in the cell
  // test.
  if (!PixelExact || !o || !Image || !o->Image) return true;
  const auto [ax, ay] = DrawPosition();
  const auto [bx, by] = o->DrawPosition();
  return CellsTouch(*Image, Cell(), ax, ay, *o->Image, o->Cell(), bx, by);
}

TBackgroundSprite::TBackgroundSprite(TSpriteEngine& engine) : TSprite(engine) {
  Hittable = false;
}

void TBackgroundSprite::SetMapSize(int columns, int rows) {
  if (columns == columns_ && rows == rows_) return;
  // One bad dimension empties the whole map; a negative one cast to size_t below would ask for an
  // enormous size.
  if (columns <= 0 || rows <= 0) columns = rows = 0;
  columns_ = columns;
  rows_ = rows;
  map_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
}

TRect TBackgroundSprite::SpriteRect() const {
  const int left = Trunc(X);
  const int top = Trunc(Y);
  const int w = Image ? Image->CellWidth() * columns_ : 0;
  const int h = Image ? Image->CellHeight() * rows_ : 0;
  return {left, top, left + w, top + h};
}

TSprite::Look TBackgroundSprite::Appearance() const {
  if (!Image) return {};
  return {SpriteRect(), Image};  // the map's chips are set once, with its size
}

void TBackgroundSprite::Render(Pixmap& surface, const TRect& clip) {
  if (!Image) return;
  const int cw = Image->CellWidth();
  const int ch = Image->CellHeight();
  // The game turns Repeating off and draws a 1 x 1 map: each chip once, at its own place.
  for (int row = 0; row < rows_; ++row)
    for (int col = 0; col < columns_; ++col)
      Image->DrawCell(surface, Trunc(X) + col * cw, Trunc(Y) + row * ch, Chip(col, row), clip);
}

// Each delete runs ~TSprite, which takes the sprite out of sprites_, and so the loop ends.
TSpriteEngine::~TSpriteEngine() {
  while (!sprites_.empty()) delete sprites_.back();
}

void TSpriteEngine::Register(TSprite& s) {
  sprites_.push_back(&s);
  InsertIntoDrawList(s);
}

void TSpriteEngine::Unregister(TSprite& s) {
  // Keeps the rectangle the sprite was last drawn in, so that Changes can still report it once the
  // sprite is gone.
  Forget(s);
  Erase(sprites_, &s);
  Erase(drawList_, &s);
  Erase(killList_, &s);
}

void TSpriteEngine::InsertIntoDrawList(TSprite& s) {
  // Before the first sprite of equal or greater Depth: the newest of equal Depth is drawn first.
  auto it = std::find_if(drawList_.begin(), drawList_.end(),
                         [&](const TSprite* d) { return d->Depth() >= s.Depth(); });
  drawList_.insert(it, &s);
}

void TSpriteEngine::MoveAll(std::uint32_t elapsed) {
  const std::size_t count = sprites_.size();
  for (std::size_t i = 0; i < count; ++i) sprites_[i]->Advance(elapsed);
}

void TSpriteEngine::RemoveKilled() {
  while (!killList_.empty()) delete killList_.back();
}

TRect TSpriteEngine::DrawingArea() const {
  return {0, 0, kSurfaceWidth, kSurfaceHeight};
}

void TSpriteEngine::DrawAll() {
  const TRect area = DrawingArea();
  DrawAll(std::span(&area, 1));
}

void TSpriteEngine::DrawAll(std::span<const TRect> clip) {
  if (!surface_) return;
  for (TSprite* s : drawList_) {
    const TSprite::Look look = Showing(*s);
    // Stored even when empty and whatever clip covers, so a changed rectangle left out of clip
    // would not be reported again.
    s->drawn_ = look;
    if (look.rect.Empty()) continue;
    for (const TRect& r : clip)
      if (const TRect part = Intersection(look.rect, r); !part.Empty()) s->Render(*surface_, part);
  }
}

TSprite::Look TSpriteEngine::Showing(const TSprite& s) const {
  const TRect area = DrawingArea();
  if (!s.SpriteRect().Overlaps(area)) return {};
  TSprite::Look look = s.Appearance();
  look.rect = Intersection(look.rect, area);
  return look;
}

void TSpriteEngine::Forget(TSprite& s) {
  if (s.drawn_ && !s.drawn_->rect.Empty()) gone_.push_back(s.drawn_->rect);
  // With no stored look, Changes reports the sprite's present rectangle even if it looks the same
  // as before.
  s.drawn_.reset();
}

std::vector<TRect> TSpriteEngine::Changes() {
  std::vector<TRect> changed;
  // Hands over the rectangles of ended and re-sorted sprites once, leaving gone_ empty for the
  // next frame.
  changed.swap(gone_);
  for (const TSprite* s : drawList_) {
    const TSprite::Look now = Showing(*s);
    if (s->drawn_ && *s->drawn_ == now) continue;
    if (s->drawn_ && !s->drawn_->rect.Empty()) changed.push_back(s->drawn_->rect);
    if (!now.rect.Empty()) changed.push_back(now.rect);
  }
  return changed;
}

}  // namespace vortan::platform
