#include "platform/sdl/Settings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdl/SettingsSystem.h"

namespace vortan::platform {

namespace {

constexpr std::string_view kFullScreen = "fullscreen";

std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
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
  Settings settings;
  if (path_.empty()) {
    Warn("no settings file: the system names no folder for it; using the defaults");
    return settings;
  }
  std::error_code error;
  if (!std::filesystem::exists(path_, error)) {
    Warn("no settings file " + path_.string() + " yet; using the defaults");
    return settings;
  }
  std::ifstream in(path_);
  if (!in) {
    Warn("cannot read the settings file " + path_.string() + ": " + std::strerror(errno) +
         "; using the defaults");
    return settings;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string_view text = Trimmed(line);
    if (text.empty() || text.front() == '#') continue;
    const auto equals = text.find('=');
    const std::string_view name =
        equals == std::string_view::npos ? std::string_view{} : Trimmed(text.substr(0, equals));
    // A setting of a later version is no damage.
    if (!name.empty() && name != kFullScreen) continue;
    const std::optional<bool> value =
        name.empty() ? std::nullopt : Flag(Trimmed(text.substr(equals + 1)));
    if (!value) {
      Warn("the settings file " + path_.string() + " is damaged at line " + std::to_string(number) +
           "; using the defaults");
      return Settings{};
    }
    settings.fullScreen = *value;
  }
  if (in.bad()) {
    Warn("cannot read the settings file " + path_.string() + "; using the defaults");
    return Settings{};
  }
  return settings;
}

bool SettingsFile::Save(const Settings& settings) {
  if (path_.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(path_.parent_path(), error);
  const std::string text = "# Vortan's settings, written by the game\n" + std::string(kFullScreen) +
                           "=" + (settings.fullScreen ? "1" : "0") + "\n";
  std::string reason;
  if (WriteWhole(path_, text, reason)) return true;
  Warn("cannot write the settings file " + path_.string() + ": " + reason);
  return false;
}

void SettingsFile::Warn(const std::string& what) {
  warnings_ << "vortan: " << what << '\n' << std::flush;
}

}  // namespace vortan::platform
