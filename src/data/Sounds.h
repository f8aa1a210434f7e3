#pragma once

#include <vector>

#include "platform/engine/SoundList.h"

namespace vortan::data {

// The eight sounds of the game window's sound list, in list order.
std::vector<platform::WaveDef> WaveItems();

}  // namespace vortan::data
