#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdl/Settings.h"

namespace vortan::platform {

// The player's choices as the lines of the settings file, beside full screen: the volumes, mute
// and the keys of the two actions that can be changed.
class SettingLines {
 public:
  // Whether the line's name is one of these.
  static bool Knows(std::string_view name);

  // Reads one line's value into `settings`; a value that cannot be taken (out of range, a key SDL
  // does not know) leaves the setting as it was and says why in `warning`.
  void Read(std::string_view name, std::string_view value, Settings& settings,
            std::string& warning);
  // Once every line is read: the keys of a line that clash with a fixed command or the other
  // action's go back to the defaults, with a warning each; where both lines clash, the faster keys.
  std::vector<std::string> SettleKeys(Settings& settings) const;

  // Every one of these settings as "name=value" lines, in a fixed order.
  static std::vector<std::pair<std::string_view, std::string>> Lines(const Settings& settings);

  // These settings from a text of "name=value" lines, as a place with no settings file keeps the
  // file's lines (the page, in its storage): each of their lines is read as the file's is, with its
  // warning; every other line (full screen, a comment, a later version's setting) is passed over.
  static Settings FromText(std::string_view text, std::vector<std::string>& warnings);
  // `text` with these settings' values in their lines, each once, a missing one's line added at the
  // end; every other line kept as it is, so that a later version's settings outlive this one's.
  static std::string ToText(const Settings& settings, std::string_view text);

  // An action's keys by their names, one after another with `separator` between them (a key
  // line has commas).
  static std::string KeyNames(const ActionKeys& keys, char separator = ',');

 private:
  bool bombGiven_ = false;
  bool fasterGiven_ = false;
};

}  // namespace vortan::platform
