#pragma once

#include <algorithm>
#include <string_view>

namespace vortan::platform {

// Item names compare without regard to letter case ("BOSS" finds "boss"). The names are plain
// ASCII, so no locale is consulted.
inline bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  // The four-iterator std::equal rather than std::ranges::equal: the web build's library has no
  // ranges algorithms.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace vortan::platform
