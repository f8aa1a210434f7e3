#include "platform/sdl/SettingLines.h"

#include <charconv>

#include "platform/sdl/VirtualKeys.h"

namespace vortan::platform {

namespace {

constexpr std::string_view kMusicVolume = "music-volume";
constexpr std::string_view kEffectsVolume = "effects-volume";
constexpr std::string_view kMuted = "muted";
constexpr std::string_view kBombKeys = "bomb-keys";
constexpr std::string_view kFasterKeys = "faster-keys";

// Spaces, tabs and a line's carriage return around a name or a value.
std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The lines of a text, each without its line end.
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return lines;
}

// The name a line sets and its value; an empty name for a blank line, a comment or a line with no
// '='.
std::pair<std::string_view, std::string_view> Setting(std::string_view line) {
  const std::string_view text = Trimmed(line);
  const auto equals = text.find('=');
  if (text.empty() || text.front() == '#' || equals == std::string_view::npos) return {};
  return {Trimmed(text.substr(0, equals)), Trimmed(text.substr(equals + 1))};
}

bool ReadVolume(std::string_view value, int& volume) {
  int read = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), read);
  if (error != std::errc{} || end != value.data() + value.size() || read < 0 || read > 100)
    return false;
  volume = read;
  return true;
}

// "B,Keypad 2" into its keys; false, with the reason, for a name SDL does not know or too many.
bool ReadKeys(std::string_view value, ActionKeys& keys, std::string& why) {
  ActionKeys read{};
  std::size_t count = 0;
  while (true) {
    const auto comma = value.find(',');
    const std::string_view name = Trimmed(value.substr(0, comma));
    if (count == read.size()) {
      why = "more than " + std::to_string(read.size()) + " keys";
      return false;
    }
    read[count] = VirtualKeyFromName(name);
    if (read[count++] == 0) {
      why = "no key is called \"" + std::string(name) + "\"";
      return false;
    }
    if (comma == std::string_view::npos) break;
    value = value.substr(comma + 1);
  }
  keys = read;
  return true;
}

}  // namespace

std::string SettingLines::KeyNames(const ActionKeys& keys, char separator) {
  std::string names;
  for (const int key : keys) {
    if (key == 0) continue;
    if (!names.empty()) names += separator;
    names += NameOfVirtualKey(key);
  }
  return names;
}

bool SettingLines::Knows(std::string_view name) {
  return name == kMusicVolume || name == kEffectsVolume || name == kMuted || name == kBombKeys ||
         name == kFasterKeys;
}

void SettingLines::Read(std::string_view name, std::string_view value, Settings& settings,
                        std::string& warning) {
  const std::string line = std::string(name) + "=" + std::string(value);
  std::string why;
  if (name == kMusicVolume || name == kEffectsVolume) {
    if (!ReadVolume(value, name == kMusicVolume ? settings.musicVolume : settings.effectsVolume))
      why = "a volume is a whole number from 0 to 100";
  } else if (name == kMuted) {
    if (value == "true" || value == "false")
      settings.muted = value == "true";
    else
      why = "it is true or false";
  } else if (name == kBombKeys || name == kFasterKeys) {
    const bool bomb = name == kBombKeys;
    if (ReadKeys(value, bomb ? settings.keys.bomb : settings.keys.faster, why))
      (bomb ? bombGiven_ : fasterGiven_) = true;
  }
  if (!why.empty())
    warning = "the setting " + line + " is not taken (" + why + "); its default is kept";
}

std::vector<std::string> SettingLines::SettleKeys(Settings& settings) const {
  std::vector<std::string> warnings;
  const PlayerKeys defaults;
  const auto settle = [&](bool given, std::string_view name, ActionKeys& keys,
                          const ActionKeys& other, const ActionKeys& fallback) {
    if (!given) return;
    const std::string why = RefusedKeys(keys, other);
    if (why.empty()) return;
    warnings.push_back("the setting " + std::string(name) + "=" + KeyNames(keys) +
                       " is not taken (" + why + "); its default is kept");
    keys = fallback;
  };
  settle(fasterGiven_, kFasterKeys, settings.keys.faster, settings.keys.bomb, defaults.faster);
  settle(bombGiven_, kBombKeys, settings.keys.bomb, settings.keys.faster, defaults.bomb);
  return warnings;
}

std::vector<std::pair<std::string_view, std::string>> SettingLines::Lines(
    const Settings& settings) {
  return {{kMusicVolume, std::to_string(settings.musicVolume)},
          {kEffectsVolume, std::to_string(settings.effectsVolume)},
          {kMuted, settings.muted ? "true" : "false"},
          {kBombKeys, KeyNames(settings.keys.bomb)},
          {kFasterKeys, KeyNames(settings.keys.faster)}};
}

Settings SettingLines::FromText(std::string_view text, std::vector<std::string>& warnings) {
  Settings settings;
  SettingLines lines;
  for (const std::string_view line : LinesOf(text)) {
    const auto [name, value] = Setting(line);
    if (!Knows(name)) continue;
    std::string warning;
    lines.Read(name, value, settings, warning);
    if (!warning.empty()) warnings.push_back(warning);
  }
  for (std::string& warning : lines.SettleKeys(settings)) warnings.push_back(std::move(warning));
  return settings;
}

std::string SettingLines::ToText(const Settings& settings, std::string_view text) {
  const auto values = Lines(settings);
  std::vector<bool> written(values.size());
  std::string out;
  const auto write = [&](std::size_t i) {
    written[i] = true;
    out += std::string(values[i].first) + "=" + values[i].second + "\n";
  };
  for (const std::string_view line : LinesOf(text)) {
    const std::string_view name = Setting(line).first;
    std::size_t i = 0;
    while (i < values.size() && values[i].first != name) ++i;
    if (i == values.size())
      out += std::string(line) + "\n";
    else if (!written[i])
      write(i);
  }
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!written[i]) write(i);
  return out;
}

}  // namespace vortan::platform
