#include "platform/sdl/Settings.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/sdl/SettingsSystem.h"
#include "platform/sdl/SmallFile.h"

namespace vortan::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFullScreen = "fullscreen";
constexpr const char* kHeader = "# Vortan's settings, written by the game";
// settings.damaged, then settings.damaged.2 to .9.
constexpr int kAsideNames = 9;

std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The name a line sets, or empty for a blank line or a comment; a line of neither kind without
// its '=' is nameless too.
std::string_view NameOf(std::string_view line) {
  const std::string_view text = Trimmed(line);
  if (text.empty() || text.front() == '#') return {};
  const auto equals = text.find('=');
  return equals == std::string_view::npos ? std::string_view{} : Trimmed(text.substr(0, equals));
}

// The lines to write: the file's own, with the values this version knows put in their place, each
// once; a known setting the file lacks goes at the end.
std::vector<std::string> WithValues(const std::vector<std::string>& lines,
                                    const Settings& settings) {
  const std::string fullScreen = std::string(kFullScreen) + "=" + (settings.fullScreen ? "1" : "0");
  std::vector<std::string> out;
  if (lines.empty()) out.emplace_back(kHeader);
  bool written = false;
  for (const std::string& line : lines) {
    if (NameOf(line) != kFullScreen) {
      out.push_back(line);
    } else if (!written) {
      out.push_back(fullScreen);
      written = true;
    }
  }
  if (!written) out.push_back(fullScreen);
  return out;
}

std::optional<bool> Flag(std::string_view value) {
  if (value == "1") return true;
  if (value == "0") return false;
  return std::nullopt;
}

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path path, std::ostream& warnings)
    : path_(std::move(path)), warnings_(warnings) {}

Settings SettingsFile::Load() {
  lines_.clear();
  damagedInPlace_ = false;
  if (path_.empty()) {
    Warn("no settings file: the system names no folder for it; using the defaults");
    return {};
  }
  const SmallFile file = ReadSmallFile(path_, kLargestFile);
  switch (file.found) {
    case SmallFile::Found::Missing:
      Warn("no settings file " + path_.string() + " yet; using the defaults");
      return {};
    case SmallFile::Found::NotAFile:
      Warn("the settings file " + path_.string() + " is not read: " + file.reason +
           "; using the defaults");
      return {};
    case SmallFile::Found::Unreadable:
      Warn("cannot read the settings file " + path_.string() + ": " + file.reason +
           "; using the defaults");
      return {};
    case SmallFile::Found::TooLarge:
      return SetAside("is damaged: " + file.reason);
    case SmallFile::Found::Text:
      break;
  }
  Settings settings;
  std::vector<std::string> lines;
  std::string_view rest = file.text;
  for (int number = 1; !rest.empty(); ++number) {
    const auto end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    lines.emplace_back(line);
    const std::string_view text = Trimmed(line);
    if (text.empty() || text.front() == '#') continue;
    const std::string_view name = NameOf(text);
    // A setting of a later version is no damage.
    if (!name.empty() && name != kFullScreen) continue;
    const std::optional<bool> value =
        name.empty() ? std::nullopt : Flag(Trimmed(text.substr(text.find('=') + 1)));
    if (!value) return SetAside("is damaged at line " + std::to_string(number));
    settings.fullScreen = *value;
  }
  lines_ = std::move(lines);
  return settings;
}

Settings SettingsFile::SetAside(const std::string& damage) {
  std::error_code error;
  for (int n = 1; n <= kAsideNames; ++n) {
    fs::path aside = path_;
    aside += n == 1 ? ".damaged" : ".damaged." + std::to_string(n);
    // A name that is taken, or that cannot be looked at, keeps what it holds.
    std::error_code unknown;
    if (fs::symlink_status(aside, unknown).type() != fs::file_type::not_found) continue;
    fs::rename(path_, aside, error);
    if (error) break;
    Warn("the settings file " + path_.string() + " " + damage + "; it is kept as " +
         aside.string() + " and the defaults are used");
    return {};
  }
  damagedInPlace_ = true;
  Warn("the settings file " + path_.string() + " " + damage + " and cannot be renamed aside (" +
       (error ? error.message() : "every name for it is taken") +
       "); it is left as it is, the defaults are used and not saved");
  return {};
}

bool SettingsFile::Save(const Settings& settings) {
  if (path_.empty()) return false;
  if (damagedInPlace_) {
    Warn("the settings are not saved: the damaged file " + path_.string() + " is in their place");
    return false;
  }
  std::error_code error;
  std::filesystem::create_directories(path_.parent_path(), error);
  std::vector<std::string> lines = WithValues(lines_, settings);
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  std::string reason;
  if (WriteWhole(path_, text, reason)) {
    if (!reason.empty()) Warn(reason);  // written, after a wait worth knowing of
    lines_ = std::move(lines);
    return true;
  }
  Warn("cannot write the settings file " + path_.string() + ": " + reason);
  return false;
}

void SettingsFile::Warn(const std::string& what) {
  warnings_ << "vortan: " << what << '\n' << std::flush;
}

}  // namespace vortan::platform
