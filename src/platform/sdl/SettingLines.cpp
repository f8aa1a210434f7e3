/*
 * Reads settings from name=value text and writes them back into such a text. FromText works line
 * by line on a copy of base, collects a warning for a line it refuses, and checks the two key
 * lines against each other only after the loop, so it does not matter which comes first. ToText
 * takes its values from Lines and puts them in place of the lines with the same names. KeyLine and
 * KeysOfLine are the two directions of one key format, so the quoting rules on both sides have to
 * change together.
 */
#include "platform/sdl/SettingLines.h"

#include <charconv>
#include <optional>
#include <utility>

#include "platform/sdl/VirtualKeys.h"

namespace vortan::platform {

namespace {

constexpr std::string_view kFullScreen = "fullscreen";
constexpr std::string_view kMusicVolume = "music-volume";
constexpr std::string_view kEffectsVolume = "effects-volume";
constexpr std::string_view kMuted = "muted";
constexpr std::string_view kBombKeys = "bomb-keys";
constexpr std::string_view kFasterKeys = "faster-keys";

constexpr std::string_view kBlanks = " \t\r";

// Spaces, tabs and a line's carriage return around a name or a value.
std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // Once first is found there is a last one too, so the length is at least 1: for " ab " first is
  // 1, the last is 2 and the length is 2.
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// The lines of a text, each without its line end.
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    // Without a line feed end is npos and substr takes the rest. A final line feed adds no empty
    // line: "a\nb\n" gives two lines, "a\n\nb" three.
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return lines;
}

// The name a line sets, or empty for a blank line, a comment or a line with no '='.
std::string_view NameOf(std::string_view line) {
  const std::string_view text = Trimmed(line);
  const auto equals = text.find('=');
  // ToText counts on an empty name matching no setting, which is how such lines get copied
  // unchanged. A line like "=5" comes out nameless as well, through the trim below.
  if (text.empty() || text.front() == '#' || equals == std::string_view::npos) return {};
  return Trimmed(text.substr(0, equals));
}

bool ReadVolume(std::string_view value, int& volume) {
  int read = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), read);
  // from_chars stops at the first character that is no digit, so end must be the value's end:
  // "50%" and "7.5" are refused. An empty value or a number too large for an int comes back as an
  // error, and volume is then left untouched.
  if (error != std::errc{} || end != value.data() + value.size() || read < 0 || read > 100)
    return false;
  volume = read;
  return true;
}

// true or false; full screen also takes the 1 or 0 it was always written with.
std::optional<bool> ReadFlag(std::string_view value, bool digitsToo) {
  if (value == "true" || (digitsToo && value == "1")) return true;
  if (value == "false" || (digitsToo && value == "0")) return false;
  return std::nullopt;
}

// The names of a key line in quotes where they need them; false when the line is not of that form
// (a quote left open, or text after a closing quote), as a line written before the quotes may be.
bool QuotedNames(std::string_view value, std::vector<std::string>& names) {
  std::size_t at = 0;
  const auto skipBlanks = [&] {
    while (at < value.size() && (value[at] == ' ' || value[at] == '\t')) ++at;
  };
  while (true) {
    skipBlanks();
    std::string name;
    if (at < value.size() && value[at] == '"') {
      bool closed = false;
      // The loop's own ++at still runs after closed is set, so at ends up just past the closing
      // quote. In "a""b" the at++ steps onto the second inner quote and the loop steps over it,
      // which gives the name a"b.
      for (++at; at < value.size() && !closed; ++at) {
        if (value[at] != '"')
          name += value[at];
        else if (at + 1 < value.size() && value[at + 1] == '"')
          name += value[at++];  // a doubled quote is one quote of the name
        else
          closed = true;
      }
      if (!closed) return false;
      skipBlanks();
      if (at < value.size() && value[at] != ',') return false;
    } else {
      // A bare name runs to the next comma, and a quote after its first character is an ordinary
      // one. With no comma, npos serves as the count that takes the rest.
      const auto comma = value.find(',', at);
      name = Trimmed(value.substr(at, comma == std::string_view::npos ? comma : comma - at));
      at = comma == std::string_view::npos ? value.size() : comma;
    }
    names.push_back(std::move(name));
    // An empty value still gives one name, the empty one, and "A," gives "A" and an empty name,
    // since the comma is passed before this test is reached again.
    if (at >= value.size()) return true;
    ++at;  // past the comma
  }
}

// The names of a key line as it was written before the quotes: between commas, trimmed.
std::vector<std::string> PlainNames(std::string_view value) {
  std::vector<std::string> names;
  while (true) {
    const auto comma = value.find(',');
    names.emplace_back(Trimmed(value.substr(0, comma)));
    if (comma == std::string_view::npos) return names;
    value = value.substr(comma + 1);
  }
}

// The test for an empty name comes first because front and back need a character. A comma would
// split a bare name, a leading quote would open a quoted one, and blanks at the ends would be
// trimmed away.
bool NeedsQuotes(std::string_view name) {
  return name.empty() || name.find_first_of(",\"") != std::string_view::npos ||
         kBlanks.find(name.front()) != std::string_view::npos ||
         kBlanks.find(name.back()) != std::string_view::npos;
}

}  // namespace

std::vector<std::pair<std::string_view, std::string>> SettingLines::Lines(
    const Settings& settings, FullScreenLine fullScreen) {
  // The names are views of the constants above, so they stay valid after settings is gone.
  std::vector<std::pair<std::string_view, std::string>> values;
  // Written 1 or 0, which every version of the game reads.
  if (fullScreen == FullScreenLine::Kept)
    values.emplace_back(kFullScreen, settings.fullScreen ? "1" : "0");
  values.emplace_back(kMusicVolume, std::to_string(settings.musicVolume));
  values.emplace_back(kEffectsVolume, std::to_string(settings.effectsVolume));
  values.emplace_back(kMuted, settings.muted ? "true" : "false");
  values.emplace_back(kBombKeys, SettingLines::KeyLine(settings.keys.bomb));
  values.emplace_back(kFasterKeys, SettingLines::KeyLine(settings.keys.faster));
  return values;
}

std::string SettingLines::KeyNames(const ActionKeys& keys, char separator) {
  std::string names;
  for (const int key : keys) {
    if (key == 0) continue;
    // Asking whether names is empty, not which slot this is, keeps a skipped 0 in the first slot
    // from putting a separator at the front.
    if (!names.empty()) names += separator;
    names += NameOfVirtualKey(key);
  }
  return names;
}

std::string SettingLines::KeyLine(const ActionKeys& keys) {
  std::string line;
  for (const int key : keys) {
    if (key == 0) continue;
    if (!line.empty()) line += ',';
    const std::string name = NameOfVirtualKey(key);
    if (!NeedsQuotes(name)) {
      line += name;
      continue;
    }
    line += '"';
    // The comma's name goes out as ",", and a name that is a single quote as four quotes: the
    // outer two and the doubled one.
    for (const char c : name) line += c == '"' ? std::string("\"\"") : std::string(1, c);
    line += '"';
  }
  return line;
}

bool SettingLines::KeysOfLine(std::string_view value, ActionKeys& keys, std::string& why) {
  std::vector<std::string> names;
  // QuotedNames may leave some names behind when it fails, so the result of PlainNames replaces
  // the whole vector.
  if (!QuotedNames(value, names)) names = PlainNames(value);
  // Slots past the last name stay 0, which the writers skip. The names go into read first, and
  // keys is assigned only when all of them are known, so a refused line leaves the earlier keys
  // alone.
  ActionKeys read{};
  if (names.size() > read.size()) {
    why = "more than " + std::to_string(read.size()) + " keys";
    return false;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    read[i] = VirtualKeyFromName(names[i]);
    if (read[i] == 0) {
      why = "no key is called \"" + names[i] + "\"";
      return false;
    }
  }
  keys = read;
  return true;
}

Settings SettingLines::FromText(std::string_view text, std::vector<std::string>& warnings,
                                FullScreenLine fullScreen, const Settings& base) {
  Settings settings = base;
  bool bombGiven = false;
  bool fasterGiven = false;
  int number = 0;
  for (const std::string_view whole : LinesOf(text)) {
    // Counted before blank lines and comments are skipped, so a warning gives the line's true
    // place in the text, starting at 1.
    ++number;
    const std::string_view line = Trimmed(whole);
    if (line.empty() || line.front() == '#') continue;
    const auto equals = line.find('=');
    const std::string_view name =
        equals == std::string_view::npos ? std::string_view{} : Trimmed(line.substr(0, equals));
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view{} : Trimmed(line.substr(equals + 1));
    std::string why;
    if (equals == std::string_view::npos) {
      why = "it has no '='";
    } else if (name.empty()) {
      why = "it names no setting";
    } else if (name == kMusicVolume || name == kEffectsVolume) {
      // A repeated name is read each time and the last valid line wins; a refused one leaves the
      // value as it stood.
      if (!ReadVolume(value, name == kMusicVolume ? settings.musicVolume : settings.effectsVolume))
        why = "a volume is a whole number from 0 to 100";
    } else if (name == kMuted || name == kFullScreen) {
      const bool muted = name == kMuted;
      // Skipped before its value is read, so a bad value here gives no warning.
      if (!muted && fullScreen == FullScreenLine::PassedOver) continue;
      const std::optional<bool> flag = ReadFlag(value, !muted);
      if (flag)
        (muted ? settings.muted : settings.fullScreen) = *flag;
      else
        why = muted ? "it is true or false" : "it is true or false, or 1 or 0";
    } else if (name == kBombKeys || name == kFasterKeys) {
      const bool bomb = name == kBombKeys;
      // Only a line that was taken sets its flag, so settle leaves alone the keys that came from
      // base.
      if (KeysOfLine(value, bomb ? settings.keys.bomb : settings.keys.faster, why))
        (bomb ? bombGiven : fasterGiven) = true;
    } else {
      continue;  // a later version's setting is no damage
    }
    if (!why.empty())
      warnings.push_back("line " + std::to_string(number) + " \"" + std::string(line) +
                         "\" is not taken (" + why + ")" +
                         (name.empty() ? "" : "; its default is kept"));
  }
  // Once every line is read: the keys of a line that clash with a fixed command or the other
  // action's go back to the defaults; where both lines clash, the faster keys.
  const PlayerKeys defaults;
  // An empty reason from RefusedKeys means the keys may stand. The warning is built before keys is
  // overwritten, since it quotes the refused ones. The fallback comes from PlayerKeys and not from
  // base.
  const auto settle = [&](bool given, std::string_view name, ActionKeys& keys,
                          const ActionKeys& other, const ActionKeys& fallback) {
    if (!given) return;
    const std::string why = RefusedKeys(keys, other);
    if (why.empty()) return;
    warnings.push_back("the setting " + std::string(name) + "=" + KeyLine(keys) +
                       " is not taken (" + why + "); its default is kept");
    keys = fallback;
  };
  // The order decides who yields. If both lines name the same key, the faster keys go back first,
  // and the bomb keys are then checked against those restored keys, so they stay unless they are
  // refused beside them.
  settle(fasterGiven, kFasterKeys, settings.keys.faster, settings.keys.bomb, defaults.faster);
  settle(bombGiven, kBombKeys, settings.keys.bomb, settings.keys.faster, defaults.bomb);
  return settings;
}

std::string SettingLines::ToText(const Settings& settings, std::string_view text,
                                 FullScreenLine fullScreen) {
  const auto values = Lines(settings, fullScreen);
  std::vector<bool> written(values.size());
  std::string out;
  const auto write = [&](std::size_t i) {
    written[i] = true;
    out += std::string(values[i].first) + "=" + values[i].second + "\n";
  };
  // LinesOf leaves a carriage return on its line, so a copied line keeps it, while a rewritten one
  // ends in a bare line feed. A last line without a line end gains one.
  for (const std::string_view line : LinesOf(text)) {
    const std::string_view name = NameOf(line);
    std::size_t i = 0;
    while (i < values.size() && values[i].first != name) ++i;
    // No match means a comment, a blank line, an unknown name or a passed-over full-screen line,
    // and it is copied. Repeats of a written setting are dropped: "muted=false" followed by
    // "muted=true" leaves one line, in the first one's place, with the current value.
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
