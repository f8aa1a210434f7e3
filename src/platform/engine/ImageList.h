#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Pixmap.h"

namespace vortan::platform {

enum class PictureFormat { Bmp, Jpeg };

struct PictureSource;

// Turns a stored picture into pixels, or raises a PlatformError that says what was wrong with
// it. The engine decodes no file format itself: the decoders give this function.
using PictureDecoder = Pixmap (*)(const PictureSource& source);

// A stored picture: the encoded bytes and the size the item table says it has, so that cell
// sizes are known before anything is decoded.
struct PictureSource {
  PictureFormat format = PictureFormat::Bmp;
  std::span<const std::uint8_t> bytes;
  int width = 0;
  int height = 0;
  PictureDecoder decode = nullptr;
};

// One named picture of the image list, cut into equal cells.
class TPictureCollectionItem {
 public:
  struct Settings {
    std::string name;
    int patternWidth = 0;
    int patternHeight = 0;
    bool transparent = false;
    TColor transparentColor = clWhite;
  };

  TPictureCollectionItem(Settings settings, PictureSource source);
  // An item whose picture is already in memory (test fixtures, generated pictures).
  TPictureCollectionItem(Settings settings, Pixmap picture);
  ~TPictureCollectionItem();
  TPictureCollectionItem(TPictureCollectionItem&&) noexcept;
  TPictureCollectionItem& operator=(TPictureCollectionItem&&) noexcept;

  const std::string& Name() const { return settings_.name; }
  int PatternWidth() const { return settings_.patternWidth; }
  int PatternHeight() const { return settings_.patternHeight; }
  int SkipWidth() const { return 0; }
  int SkipHeight() const { return 0; }
  bool Transparent() const { return settings_.transparent; }
  TColor TransparentColor() const { return settings_.transparentColor; }

  int CellWidth() const;
  int CellHeight() const;
  int CellCount() const;

  // Decodes the stored picture and prepares its cells for drawing and for the pixel test.
  // A picture that cannot be decoded, or whose size is not the stored one, raises a
  // PlatformError that names the item.
  void Restore();
  void Release();
  bool Loaded() const;

  // Copies one cell with its top-left pixel at (x, y), clipped to the surface and keyed when
  // Transparent. A cell number out of range, or an item not yet loaded, draws nothing.
  void DrawCell(Pixmap& surface, int x, int y, int cell) const;
  // The same, drawing only the pixels inside clip.
  void DrawCell(Pixmap& surface, int x, int y, int cell, const TRect& clip) const;

  // Whether drawing the cell would draw the pixel (px, py) of it (cell coordinates).
  bool Opaque(int cell, int px, int py) const;

  // The decoded picture (empty until Restore).
  const Pixmap& Picture() const;

  struct Prepared;  // per-cell runs and masks, made by Restore

 private:
  friend bool CellsTouch(const TPictureCollectionItem&, int, int, int,
                         const TPictureCollectionItem&, int, int, int);
  Settings settings_;
  PictureSource source_;
  Pixmap stored_;  // set only for pictures given in memory
  bool inMemory_ = false;
  std::unique_ptr<Prepared> prepared_;
};

// The pixel test: whether cell cellA of a drawn at (ax, ay) and cell cellB of b drawn at
// (bx, by) have at least one surface pixel that both would draw.
bool CellsTouch(const TPictureCollectionItem& a, int cellA, int ax, int ay,
                const TPictureCollectionItem& b, int cellB, int bx, int by);

class TDXImageList {
 public:
  explicit TDXImageList(std::vector<TPictureCollectionItem> items);

  // Letter case is ignored; of two items with the same name the later one is found. A missing
  // name raises "Image '%s' not found".
  TPictureCollectionItem& ItemByName(std::string_view name);
  std::vector<TPictureCollectionItem>& Items() { return items_; }

  // The drawing surface came into being, or was restored after a loss: (re)decode every item.
  void Initialize();
  void Finalize();
  bool Initialized() const { return initialized_; }

 private:
  std::vector<TPictureCollectionItem> items_;
  bool initialized_ = false;
};

}  // namespace vortan::platform
