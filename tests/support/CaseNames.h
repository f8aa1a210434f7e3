#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace vortan {

// The name of a row of a parameterised test, as gtest takes it (letters, digits and underscores)
// and as a failure and --gtest_filter show it, from the words that say what the row is:
// "Start then the cut corner of Exit's control" -> "StartThenTheCutCornerOfExitSControl".
inline std::string CaseName(std::string_view words) {
  std::string name;
  bool wordStart = true;
  for (const char c : words) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) {
      name += wordStart ? static_cast<char>(std::toupper(u)) : c;
      wordStart = false;
    } else {
      wordStart = true;
    }
  }
  return name.empty() ? "Unnamed" : name;
}

// A number in a name: "Minus30" for -30.
inline std::string NumberName(long long n) {
  return (n < 0 ? "Minus" : "") + std::to_string(n < 0 ? -n : n);
}

// The name generator for rows that say what they are in a `what`.
inline constexpr auto NamedByWhat = [](const auto& row) { return CaseName(row.param.what); };

}  // namespace vortan
