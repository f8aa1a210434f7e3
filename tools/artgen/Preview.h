#pragma once

#include <string>
#include <vector>

#include "Image.h"

namespace artgen {

// Development aid: each picture enlarged, and a mock-up of the play field built from them the
// way the game lays it out, written as PNG files into `directory`.
void WritePreviews(const std::vector<Picture>& pictures, const std::string& directory);

}  // namespace artgen
