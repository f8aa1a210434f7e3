#include "platform/sdl/SettingsFile.h"

#include <string>
#include <system_error>

#include "platform/sdl/SettingLines.h"
#include "platform/system/PlayerFiles.h"
#include "platform/system/SmallFile.h"

namespace vortan::platform {

namespace {

namespace fs = std::filesystem;

constexpr const char* kHeader = "# Vortan's settings, written by the game\n";
// settings.damaged, then settings.damaged.2 to .9.
constexpr int kAsideNames = 9;
// As many links in a row as a system follows before it calls them a loop.
constexpr int kMostLinks = 40;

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

std::filesystem::path SettingsFile::DefaultPath() {
  return SettingsPath();
}

SettingsFile::SettingsFile(std::filesystem::path path, std::ostream& warnings)
    : path_(std::move(path)), warnings_(warnings) {}

Settings SettingsFile::Load() {
  text_.clear();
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
  // No text file at all (a program, a picture saved over it): nothing of it is the player's.
  if (file.text.find('\0') != std::string::npos) return SetAside("is damaged: it is no text");
  std::vector<std::string> warnings;
  const Settings settings =
      SettingLines::FromText(file.text, warnings, SettingLines::FullScreenLine::Kept);
  for (const std::string& warning : warnings)
    Warn("the settings file " + path_.string() + ": " + warning);
  text_ = file.text;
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
  const std::string text = SettingLines::ToText(settings, text_.empty() ? kHeader : text_,
                                                SettingLines::FullScreenLine::Kept);
  std::string reason;
  if (WriteWhole(file_, text, reason)) {
    if (!reason.empty()) Warn(reason);  // written, after a wait worth knowing of
    text_ = text;
    return true;
  }
  Warn("cannot write the settings file " + path_.string() + ": " + reason);
  return false;
}

void SettingsFile::Warn(const std::string& what) {
  warnings_ << "vortan: " << what << '\n' << std::flush;
}

}  // namespace vortan::platform
