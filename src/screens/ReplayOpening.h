#pragma once

#include <filesystem>
#include <string>

#include "game/ReplayFile.h"

namespace vortan::screens {

// The run in a replay file the player named. Throws a runtime_error with what the player is told:
// the file cannot be opened, or its name and why it cannot be played (damaged, cut short, too
// large, from another version). The tests' own replays, which name no version, are taken as this
// version's.
replay::Replay LoadReplay(const std::filesystem::path& path);

// The running game as a file dropped on its window sees it.
class DropTarget {
 public:
  virtual ~DropTarget() = default;
  // Plays the run in place of the game in progress.
  virtual void PlayReplay(replay::Replay run) = 0;
  // Tells the player why a dropped replay cannot be played; the game goes on as it was.
  virtual void Refuse(const std::string& message) = 0;
};

// A file dropped on the game window: a replay (by its name, `.replay` in any case) that a plain
// file holds plays; one that cannot be played, or is no plain file, is refused with its message.
// Any other file is let be: a drop that missed its target should not stop the game.
void TakeDroppedFile(const std::filesystem::path& path, DropTarget& target);

}  // namespace vortan::screens
