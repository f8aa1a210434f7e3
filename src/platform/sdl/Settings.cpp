#include "platform/sdl/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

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

// The whole file written to an open descriptor, then flushed to the disk.
bool WriteAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return fsync(fd) == 0;
}

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path path, std::ostream& warnings)
    : path_(std::move(path)), warnings_(warnings) {}

std::filesystem::path SettingsFile::DefaultPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative value is to be ignored, as if unset.
  if (config && *config == '/') return std::filesystem::path(config) / "vortan" / "settings";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".config" / "vortan" / "settings";
  return {};
}

Settings SettingsFile::Load() {
  Settings settings;
  if (path_.empty()) {
    Warn("no settings file: neither XDG_CONFIG_HOME nor HOME is set; using the defaults");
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
  const std::string temporary = path_.string() + ".new." + std::to_string(getpid());
  const std::string text = "# Vortan's settings, written by the game\n" + std::string(kFullScreen) +
                           "=" + (settings.fullScreen ? "1" : "0") + "\n";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool written = fd >= 0 && WriteAll(fd, text);
  if (fd >= 0 && close(fd) != 0) written = false;
  if (written && std::rename(temporary.c_str(), path_.c_str()) == 0) return true;
  const std::string reason = std::strerror(errno);
  if (fd >= 0) unlink(temporary.c_str());
  Warn("cannot write the settings file " + path_.string() + ": " + reason);
  return false;
}

void SettingsFile::Warn(const std::string& what) {
  warnings_ << "vortan: " << what << '\n' << std::flush;
}

}  // namespace vortan::platform
