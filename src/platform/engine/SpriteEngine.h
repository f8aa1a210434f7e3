#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/engine/ImageList.h"
#include "platform/engine/Pixmap.h"

namespace vortan::platform {

class TSpriteEngine;

// A sprite of the engine. Constructing one registers it with the engine, which owns it from
// then on; it ends only through Kill and the engine's next RemoveKilled.
class TSprite {
 public:
  explicit TSprite(TSpriteEngine& engine);
  virtual ~TSprite();
  TSprite(const TSprite&) = delete;
  TSprite& operator=(const TSprite&) = delete;

  double X = 0;
  double Y = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool Hittable = true;

  bool Killed() const { return killed_; }
  std::int32_t Depth() const { return depth_; }
  // Re-sorts the sprite into the draw list; the value it already has changes nothing.
  void SetDepth(std::int32_t depth);

  // How the sprite shows: where its pixels may fall, which picture and which cell. A sprite that
  // shows the same as when last drawn needs no drawing again.
  struct Look {
    TRect rect;  // every pixel Render may draw lies inside
    const void* picture = nullptr;
    int cell = 0;
    bool operator==(const Look&) const = default;
  };

  virtual void HandleHit(TSprite& /*other*/) {}
  // Draws the sprite's pixels that fall inside clip.
  virtual void Render(Pixmap& /*surface*/, const TRect& /*clip*/) {}
  virtual Look Appearance() const;
  virtual void Advance(std::uint32_t /*elapsed*/) {}
  virtual TRect SpriteRect() const;
  virtual bool TestContact(TSprite& /*other*/) { return true; }

  // Visits every other hittable sprite present at the start of the check, in creation order,
  // and calls HandleHit for each one in contact.
  void CheckHits();
  void Kill();

  TSpriteEngine& Engine() const { return engine_; }

 private:
  friend class TSpriteEngine;
  TSpriteEngine& engine_;
  std::int32_t depth_ = 0;
  bool killed_ = false;
  std::optional<Look> drawn_;  // as DrawAll last drew it
};

// A sprite that shows one cell of an image list item and runs through its cells.
class TImageSprite : public TSprite {
 public:
  using TSprite::TSprite;

  TPictureCollectionItem* Image = nullptr;
  std::int32_t FrameCount = 0;
  bool FrameLooped = false;
  double FramePos = 0;
  double FrameSpeed = 0;
  bool PixelExact = false;

  // The animation step: FramePos moves on by FrameSpeed per elapsed millisecond.
  void Advance(std::uint32_t elapsed) override;
  void Render(Pixmap& surface, const TRect& clip) override;
  Look Appearance() const override;
  bool TestContact(TSprite& other) override;

  int Cell() const;
  // Where the current cell is drawn: centred on the rectangle where the sizes differ.
  std::pair<int, int> DrawPosition() const;
};

// A static sprite that draws a map of cells; the game only ever uses a 1 x 1 map.
class TBackgroundSprite : public TSprite {
 public:
  explicit TBackgroundSprite(TSpriteEngine& engine);

  TPictureCollectionItem* Image = nullptr;
  bool Repeating = false;

  void SetMapSize(int columns, int rows);
  int MapColumns() const { return columns_; }
  int MapRows() const { return rows_; }
  int Chip(int column, int row) const { return map_[row * columns_ + column]; }

  void Render(Pixmap& surface, const TRect& clip) override;
  Look Appearance() const override;
  TRect SpriteRect() const override;

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<int> map_;
};

// Owns every sprite; keeps them in creation order (moved, hit-checked), in Depth order (drawn)
// and in the order of their Kill calls (destroyed).
class TSpriteEngine {
 public:
  TSpriteEngine() = default;
  ~TSpriteEngine();
  TSpriteEngine(const TSpriteEngine&) = delete;
  TSpriteEngine& operator=(const TSpriteEngine&) = delete;

  template <class T, class... Args>
  T& Create(Args&&... args) {
    return *new T(*this, std::forward<Args>(args)...);  // the sprite registers itself
  }

  // Advances every sprite present at the start of the pass, in creation order.
  void MoveAll(std::uint32_t elapsed);
  // Destroys the killed sprites, the most recently killed first.
  void RemoveKilled();
  // Renders, lowest Depth first, every sprite whose rectangle overlaps the drawing area.
  void DrawAll();
  // The same, drawing only inside the rectangles: a sprite crossing several is drawn into each.
  void DrawAll(std::span<const TRect> clip);
  // Where the next DrawAll draws differently from the last: the old and the new rectangle of
  // every sprite that moved, appeared, ended, or changed its picture, its cell or its Depth.
  // Taking them starts the count anew.
  std::vector<TRect> Changes();

  // The drawing surface, once it exists; nothing is drawn before.
  void SetSurface(Pixmap* surface) { surface_ = surface; }
  TRect DrawingArea() const;

  const std::vector<TSprite*>& Sprites() const { return sprites_; }
  const std::vector<TSprite*>& DrawList() const { return drawList_; }
  const std::vector<TSprite*>& KillList() const { return killList_; }

 private:
  friend class TSprite;
  void Register(TSprite& s);
  void Unregister(TSprite& s);
  void InsertIntoDrawList(TSprite& s);
  // The sprite's look as DrawAll would draw it now; nothing where it is not drawn.
  TSprite::Look Showing(const TSprite& s) const;
  // The sprite's last drawn pixels will change: they are redrawn in the next frame.
  void Forget(TSprite& s);

  std::vector<TSprite*> sprites_;
  std::vector<TSprite*> drawList_;
  std::vector<TSprite*> killList_;
  std::vector<TRect> gone_;  // where sprites were drawn that have since ended or changed Depth
  Pixmap* surface_ = nullptr;
};

}  // namespace vortan::platform
