#pragma once

#include <vector>

#include "platform/engine/ImageList.h"

namespace vortan::data {

// The pictures of the play field, in list order, as the image list of the game window holds
// them, each decoded by `decode` when the drawing surface comes. Only the items the game asks
// for are carried.
std::vector<platform::TPictureCollectionItem> ImageItems(platform::PictureDecoder decode);

}  // namespace vortan::data
