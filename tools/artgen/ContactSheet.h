#pragma once

#include <string>
#include <vector>

#include "Image.h"

namespace artgen {

// One PNG showing every picture, cut into its cells, each labelled with its name; the large
// ones are scaled down.
void WriteContactSheet(const std::vector<Picture>& pictures, const std::string& path);

}  // namespace artgen
