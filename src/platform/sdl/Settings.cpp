#include "platform/sdl/Settings.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/sdl/SettingLines.h"
#include "platform/sdl/SettingsSystem.h"
#include "platform/sdl/SmallFile.h"

namespace vortan::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFullScreen = "fullscreen";
constexpr const char* kHeader = "# Vortan's settings, written by the game";
// settings.damaged, then settings.damaged.2 to .9.
constexpr int kAsideNames = 9;
// As many links in a row as a system follows before it calls them a loop.
constexpr int kMostLinks = 40;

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
  std::vector<std::pair<std::string_view, std::string>> values = SettingLines::Lines(settings);
  values.insert(values.begin(), {kFullScreen, settings.fullScreen ? "1" : "0"});
  std::vector<bool> written(values.size());
  const auto lineOf = [&](std::size_t i) {
    written[i] = true;
    return std::string(values[i].first) + "=" + values[i].second;
  };
  std::vector<std::string> out;
  if (lines.empty()) out.emplace_back(kHeader);
  for (const std::string& line : lines) {
    const std::string_view name = NameOf(line);
    std::size_t i = 0;
    while (i < values.size() && values[i].first != name) ++i;
    if (i == values.size())
      out.push_back(line);
    else if (!written[i])
      out.push_back(lineOf(i));
  }
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!written[i]) out.push_back(lineOf(i));
  return out;
}

std::optional<bool> Flag(std::string_view value) {
  if (value == "1") return true;
  if (value == "0") return false;
  return std::nullopt;
}

// Where the settings at path are kept: path itself, or the end of the links in its place (dotfiles
// kept in a repository and linked into ~/.config), when that lies in a folder of the player's own.
struct Target {
  fs::path file;
  std::string refused;  // why the links are not followed; the file is then empty
};

Target FollowLinks(const fs::path& path) {
  fs::path at = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    const LinkTarget link = ReadLink(at);
    if (!link.isLink) {
      if (links == 0 || IsOwnFolder(at.parent_path())) return {at, {}};
      return {{},
              "it is a symbolic link to " + at.string() + ", not in a folder of the player's own"};
    }
    if (!link.error.empty())
      return {{}, "it is a symbolic link that cannot be read: " + link.error};
    // Not tidied by its text: ".." after a linked folder is the system's to resolve.
    at = link.to.is_absolute() ? link.to : at.parent_path() / link.to;
  }
  return {{}, "it is a symbolic link in a loop"};
}

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path path, std::ostream& warnings)
    : path_(std::move(path)), warnings_(warnings) {}

Settings SettingsFile::Load() {
  lines_.clear();
  unsaved_.clear();
  if (path_.empty()) {
    Warn("no settings file: the system names no folder for it; using the defaults");
    return {};
  }
  const Target target = FollowLinks(path_);
  if (target.file.empty()) {
    // Saving would put a plain file in the place of the player's link.
    unsaved_ = "the settings are not saved over the link " + path_.string();
    Warn("the settings file " + path_.string() + " is not read: " + target.refused +
         "; using the defaults");
    return {};
  }
  file_ = target.file;
  const SmallFile file = ReadSmallFile(file_, kLargestFile);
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
  SettingLines playerLines;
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
    if (SettingLines::Knows(name)) {
      std::string warning;
      playerLines.Read(name, Trimmed(text.substr(text.find('=') + 1)), settings, warning);
      if (!warning.empty()) Warn(warning);
      continue;
    }
    // A setting of a later version is no damage.
    if (!name.empty() && name != kFullScreen) continue;
    const std::optional<bool> value =
        name.empty() ? std::nullopt : Flag(Trimmed(text.substr(text.find('=') + 1)));
    if (!value) return SetAside("is damaged at line " + std::to_string(number));
    settings.fullScreen = *value;
  }
  for (const std::string& warning : playerLines.SettleKeys(settings)) Warn(warning);
  lines_ = std::move(lines);
  return settings;
}

Settings SettingsFile::SetAside(const std::string& damage) {
  std::error_code error;
  for (int n = 1; n <= kAsideNames; ++n) {
    fs::path aside = file_;
    aside += n == 1 ? ".damaged" : ".damaged." + std::to_string(n);
    // A name that is taken, or that cannot be looked at, keeps what it holds.
    std::error_code unknown;
    if (fs::symlink_status(aside, unknown).type() != fs::file_type::not_found) continue;
    fs::rename(file_, aside, error);
    if (error) break;
    Warn("the settings file " + path_.string() + " " + damage + "; it is kept as " +
         aside.string() + " and the defaults are used");
    return {};
  }
  unsaved_ =
      "the settings are not saved: the damaged file " + file_.string() + " is in their place";
  Warn("the settings file " + path_.string() + " " + damage + " and cannot be renamed aside (" +
       (error ? error.message() : "every name for it is taken") +
       "); it is left as it is, the defaults are used and not saved");
  return {};
}

bool SettingsFile::Save(const Settings& settings) {
  if (path_.empty()) return false;
  if (!unsaved_.empty()) {
    Warn(unsaved_);
    return false;
  }
  const Target target = FollowLinks(path_);
  if (target.file.empty()) {
    Warn("the settings are not saved over the link " + path_.string() + ": " + target.refused);
    return false;
  }
  file_ = target.file;
  // A link's target keeps to the folder it is in; the game's own folder is made when missing.
  std::error_code error;
  if (file_ == path_) std::filesystem::create_directories(path_.parent_path(), error);
  std::vector<std::string> lines = WithValues(lines_, settings);
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  std::string reason;
  if (WriteWhole(file_, text, reason)) {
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
