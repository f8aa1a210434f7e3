#include "screens/ReplayOpening.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace vortan::screens {

namespace {

// A path as the player reads it in a message, on every system (the error box takes UTF-8).
std::string Shown(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

bool IsReplayName(const std::filesystem::path& path) {
  std::string extension = Shown(path.extension());
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".replay";
}

}  // namespace

replay::Replay LoadReplay(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open the replay " + Shown(path));
  try {
    replay::Replay run = replay::ParseReplay(in);
    if (run.version.empty()) run.version = replay::GameVersion();  // the tests' own replays
    return run;
  } catch (const replay::ReplayError& error) {
    throw std::runtime_error(Shown(path.filename()) + ": " + replay::PlayerMessage(error));
  }
}

void TakeDroppedFile(const std::filesystem::path& path, DropTarget& target) {
  if (!IsReplayName(path)) return;
  // Only a plain file is opened: a pipe or a device of that name would hold the game waiting
  // on it, and a folder holds no run. A link the player dropped leads where they meant it to.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::is_regular_file(status)) {
    target.Refuse("Cannot open the replay " + Shown(path) +
                  (std::filesystem::exists(status) ? ": it is not a file" : ": it is not there"));
    return;
  }
  replay::Replay run;
  try {
    run = LoadReplay(path);
  } catch (const std::runtime_error& unplayable) {
    target.Refuse(unplayable.what());
    return;
  }
  target.PlayReplay(std::move(run));
}

}  // namespace vortan::screens
