#include "platform/engine/ImageList.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/engine/Error.h"
#include "platform/engine/Names.h"
#include "platform/engine/ResidentPages.h"

namespace vortan::platform {

// What drawing and the pixel test need of a decoded picture, worked out once per Restore.
// Both come from the same test against the key colour, so the pixel test finds a pixel solid
// exactly when DrawCell draws it.
struct TPictureCollectionItem::Prepared {
  struct Run {
    int start;  // column within the cell
    int length;
  };

  Pixmap picture;
  int cellWidth = 0;
  int cellHeight = 0;
  int columns = 0;  // cells per row of the picture
  int cellCount = 0;

  // Cell c, row r has the runs runs[rowStart[c * cellHeight + r]] up to the next row's start.
  std::vector<Run> runs;
  std::vector<std::uint32_t> rowStart;

  // Cell c, row r is maskStride words from mask[(c * cellHeight + r) * maskStride]; bit i of
  // word w is column 64 * w + i. Each row ends in one spare zero word, so that reading 64 bits
  // from any column of the row never needs a bounds test.
  std::vector<std::uint64_t> mask;
  int maskStride = 0;

  int CellLeft(int cell) const { return (cell % columns) * cellWidth; }
  int CellTop(int cell) const { return (cell / columns) * cellHeight; }
  std::size_t RowIndex(int cell, int row) const {
    return static_cast<std::size_t>(cell) * static_cast<std::size_t>(cellHeight) +
           static_cast<std::size_t>(row);
  }
  const std::uint64_t* MaskRow(int cell, int row) const {
    return mask.data() + RowIndex(cell, row) * static_cast<std::size_t>(maskStride);
  }
  // The 64 mask bits of a row from column `from` on (bits past the row's end are zero).
  static std::uint64_t Bits(const std::uint64_t* row, int from) {
    const int word = from >> 6;
    const int shift = from & 63;
    if (shift == 0) return row[word];
    return (row[word] >> shift) | (row[word + 1] << (64 - shift));
  }
};

namespace {

// Most runs of the keyed pictures are a few pixels long (the edges of trees, storeys and the
// plane), where a call into the library's copy costs more than the copy: those are copied in
// place, the long ones (the sky's and the panel's rows) by the library.
inline void CopyRun(Pixel* to, const Pixel* from, int length) {
  constexpr int kShortRun = 8;
  if (length > kShortRun) {
    std::memcpy(to, from, static_cast<std::size_t>(length) * sizeof(Pixel));
    return;
  }
  for (int i = 0; i < length; ++i) to[i] = from[i];
}

}  // namespace

TPictureCollectionItem::TPictureCollectionItem(Settings settings, PictureSource source)
    : settings_(std::move(settings)), source_(source) {}

TPictureCollectionItem::TPictureCollectionItem(Settings settings, Pixmap picture)
    : settings_(std::move(settings)), stored_(std::move(picture)), inMemory_(true) {
  source_.width = stored_.width;
  source_.height = stored_.height;
}

TPictureCollectionItem::~TPictureCollectionItem() = default;
TPictureCollectionItem::TPictureCollectionItem(TPictureCollectionItem&&) noexcept = default;
TPictureCollectionItem& TPictureCollectionItem::operator=(TPictureCollectionItem&&) noexcept =
    default;

int TPictureCollectionItem::CellWidth() const {
  return settings_.patternWidth > 0 ? settings_.patternWidth : source_.width;
}

int TPictureCollectionItem::CellHeight() const {
  return settings_.patternHeight > 0 ? settings_.patternHeight : source_.height;
}

int TPictureCollectionItem::CellCount() const {
  const int cw = CellWidth() + SkipWidth();
  const int ch = CellHeight() + SkipHeight();
  if (cw <= 0 || ch <= 0) return 0;
  return ((source_.width + SkipWidth()) / cw) * ((source_.height + SkipHeight()) / ch);
}

void TPictureCollectionItem::Restore() {
  auto prepared = std::make_unique<Prepared>();
  if (inMemory_) {
    prepared->picture = stored_;
  } else {
    if (!source_.decode)
      throw PlatformError("Image '" + settings_.name + "': no decoder for its stored picture");
    try {
      prepared->picture = source_.decode(source_);
    } catch (const PlatformError& e) {
      throw PlatformError("Image '" + settings_.name + "': " + e.what());
    }
    const Pixmap& p = prepared->picture;
    if (p.width != source_.width || p.height != source_.height)
      throw PlatformError("Image '" + settings_.name + "': picture is " + std::to_string(p.width) +
                          " x " + std::to_string(p.height) + ", not " +
                          std::to_string(source_.width) + " x " + std::to_string(source_.height));
    ReleasePages(source_.bytes);
  }

  Prepared& pr = *prepared;
  pr.cellWidth = CellWidth();
  pr.cellHeight = CellHeight();
  pr.cellCount = CellCount();
  pr.columns =
      pr.cellWidth > 0 ? (pr.picture.width + SkipWidth()) / (pr.cellWidth + SkipWidth()) : 0;
  pr.maskStride = (pr.cellWidth + 63) / 64 + 1;
  const std::size_t rows = static_cast<std::size_t>(pr.cellCount) * pr.cellHeight;
  pr.rowStart.reserve(rows + 1);
  pr.mask.assign(rows * static_cast<std::size_t>(pr.maskStride), 0);

  const bool keyed = Transparent();
  const Pixel key = ColorToPixel(TransparentColor());
  for (int cell = 0; cell < pr.cellCount; ++cell) {
    const int left = pr.CellLeft(cell);
    const int top = pr.CellTop(cell);
    for (int r = 0; r < pr.cellHeight; ++r) {
      pr.rowStart.push_back(static_cast<std::uint32_t>(pr.runs.size()));
      const Pixel* src = pr.picture.Row(top + r) + left;
      std::uint64_t* bits =
          pr.mask.data() + pr.RowIndex(cell, r) * static_cast<std::size_t>(pr.maskStride);
      int x = 0;
      while (x < pr.cellWidth) {
        while (x < pr.cellWidth && keyed && src[x] == key) ++x;
        const int start = x;
        while (x < pr.cellWidth && !(keyed && src[x] == key)) {
          bits[x >> 6] |= std::uint64_t{1} << (x & 63);
          ++x;
        }
        if (x > start) pr.runs.push_back({start, x - start});
      }
    }
  }
  pr.rowStart.push_back(static_cast<std::uint32_t>(pr.runs.size()));
  prepared_ = std::move(prepared);
}

void TPictureCollectionItem::Release() {
  prepared_.reset();
}

bool TPictureCollectionItem::Loaded() const {
  return prepared_ != nullptr;
}

const Pixmap& TPictureCollectionItem::Picture() const {
  static const Pixmap kNothing;
  return prepared_ ? prepared_->picture : kNothing;
}

void TPictureCollectionItem::DrawCell(Pixmap& surface, int x, int y, int cell) const {
  DrawCell(surface, x, y, cell, surface.Bounds());
}

void TPictureCollectionItem::DrawCell(Pixmap& surface, int x, int y, int cell,
                                      const TRect& clip) const {
  if (!prepared_ || cell < 0 || cell >= prepared_->cellCount) return;
  const Prepared& pr = *prepared_;
  const TRect area = Intersection(clip, surface.Bounds());
  const int firstRow = std::max(0, area.Top - y);
  const int endRow = std::min(pr.cellHeight, area.Bottom - y);
  const int left = pr.CellLeft(cell);
  const int top = pr.CellTop(cell);
  // Runs are clipped to [minStart, maxEnd) in cell columns.
  const int minStart = area.Left - x;
  const int maxEnd = area.Right - x;
  const bool inside = minStart <= 0 && maxEnd >= pr.cellWidth;
  for (int r = firstRow; r < endRow; ++r) {
    const std::size_t i = pr.RowIndex(cell, r);
    const Pixel* src = pr.picture.Row(top + r) + left;
    Pixel* dst = surface.Row(y + r) + x;
    for (auto k = pr.rowStart[i]; k < pr.rowStart[i + 1]; ++k) {
      int start = pr.runs[k].start;
      int end = start + pr.runs[k].length;
      if (!inside) {
        start = std::max(start, minStart);
        end = std::min(end, maxEnd);
        if (start >= end) continue;
      }
      CopyRun(dst + start, src + start, end - start);
    }
  }
}

bool TPictureCollectionItem::Opaque(int cell, int px, int py) const {
  if (!prepared_) return false;
  const Prepared& pr = *prepared_;
  if (cell < 0 || cell >= pr.cellCount || px < 0 || py < 0 || px >= pr.cellWidth ||
      py >= pr.cellHeight)
    return false;
  return (pr.MaskRow(cell, py)[px >> 6] >> (px & 63)) & 1u;
}

bool CellsTouch(const TPictureCollectionItem& a, int cellA, int ax, int ay,
                const TPictureCollectionItem& b, int cellB, int bx, int by) {
  using Prepared = TPictureCollectionItem::Prepared;
  const Prepared* pa = a.prepared_.get();
  const Prepared* pb = b.prepared_.get();
  // A cell that is not drawn has no solid pixel to touch with.
  if (!pa || !pb || cellA < 0 || cellA >= pa->cellCount || cellB < 0 || cellB >= pb->cellCount)
    return false;
  const int x0 = std::max(ax, bx);
  const int x1 = std::min(ax + pa->cellWidth, bx + pb->cellWidth);
  const int y0 = std::max(ay, by);
  const int y1 = std::min(ay + pa->cellHeight, by + pb->cellHeight);
  if (x0 >= x1 || y0 >= y1) return false;

  const int width = x1 - x0;
  for (int y = y0; y < y1; ++y) {
    const std::uint64_t* rowA = pa->MaskRow(cellA, y - ay);
    const std::uint64_t* rowB = pb->MaskRow(cellB, y - by);
    for (int i = 0; i < width; i += 64) {
      std::uint64_t common = Prepared::Bits(rowA, x0 - ax + i) & Prepared::Bits(rowB, x0 - bx + i);
      if (width - i < 64) common &= (std::uint64_t{1} << (width - i)) - 1;
      if (common) return true;
    }
  }
  return false;
}

TDXImageList::TDXImageList(std::vector<TPictureCollectionItem> items) : items_(std::move(items)) {}

TPictureCollectionItem& TDXImageList::ItemByName(std::string_view name) {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (SameName(it->Name(), name)) return *it;
  throw PlatformError("Image '" + std::string(name) + "' not found");
}

void TDXImageList::Initialize() {
  for (auto& item : items_) item.Restore();
  initialized_ = true;
}

void TDXImageList::Finalize() {
  for (auto& item : items_) item.Release();
  initialized_ = false;
}

}  // namespace vortan::platform
