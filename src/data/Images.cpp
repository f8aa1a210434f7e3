/*
 * Builds the image list's items from the table of picture facts, joining each row's name, cell
 * size and colour key to its embedded bytes and the caller's decoder.
 */
#include "data/Images.h"

#include "data/Assets.h"
#include "data/PictureFacts.h"

namespace vortan::data {

std::vector<platform::TPictureCollectionItem> ImageItems(platform::PictureDecoder decode) {
  std::vector<platform::TPictureCollectionItem> items;
  for (const PictureFacts& f : kPictureFacts) {
    // Rows without an item are left out; the others keep the table's order.
    if (!f.item) continue;
    const auto format = f.format == PictureFile::Jpeg ? platform::PictureFormat::Jpeg
                                                      : platform::PictureFormat::Bmp;
    items.emplace_back(
        platform::TPictureCollectionItem::Settings{f.item, f.cellWidth, f.cellHeight, f.transparent,
                                                   f.key},
        platform::PictureSource{format, Embedded(f.asset), f.width, f.height, decode});
  }
  return items;
}

}  // namespace vortan::data
