#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Settings.h"

namespace vortan::platform {

// The player's settings as a text of "name=value" lines: the settings file's, and the page's
// storage's, which has no file. Each line stands alone: one the game cannot take (a value out of
// range, a key SDL does not know, a line with no '=') keeps that setting as it was, and a warning
// names the line; every other line still counts. Comments, blank lines and a later version's
// settings are passed over when read and kept when written.
class SettingLines {
 public:
  // Whether the text holds the full-screen line: the settings file does; the page's canvas is
  // switched by the page's own button, so its storage passes the line over.
  enum class FullScreenLine { Kept, PassedOver };

  // The settings a text gives, over `base` (the defaults); a warning for each line not taken.
  static Settings FromText(std::string_view text, std::vector<std::string>& warnings,
                           FullScreenLine fullScreen = FullScreenLine::PassedOver,
                           const Settings& base = {});
  // `text` with these settings' values in their lines, each once, where it first was; a missing
  // one's line is added at the end; every other line is kept as it is.
  static std::string ToText(const Settings& settings, std::string_view text,
                            FullScreenLine fullScreen = FullScreenLine::PassedOver);

  // Every one of these settings as a name and its value, in a fixed order, full screen first
  // where the text keeps it.
  static std::vector<std::pair<std::string_view, std::string>> Lines(
      const Settings& settings, FullScreenLine fullScreen = FullScreenLine::PassedOver);

  // An action's keys by their names, one after another with `separator` between them, as the
  // player reads them (the page's help line, a warning).
  static std::string KeyNames(const ActionKeys& keys, char separator = ',');
  // An action's keys as their line holds them: the names with commas between them, a name that
  // holds a comma or a double quote, or begins or ends with a space, in double quotes with its
  // quotes doubled ("," for the comma key). Read back by KeysOfLine.
  static std::string KeyLine(const ActionKeys& keys);
  // A key line's names, quoted or not; a line from before the quotes (bare names between commas)
  // reads as it always did. Empty, with the reason, when a name is no key or there are too many.
  static bool KeysOfLine(std::string_view value, ActionKeys& keys, std::string& why);
};

}  // namespace vortan::platform
