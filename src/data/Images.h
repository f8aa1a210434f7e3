#pragma once

#include <vector>

#include "platform/ImageList.h"

namespace vortan::data {

// The pictures of the play field, in list order, as the image list of the game window holds
// them. Only the items the game asks for are carried.
std::vector<platform::TPictureCollectionItem> ImageItems();

}  // namespace vortan::data
