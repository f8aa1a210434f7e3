#pragma once

#include <functional>
#include <map>
#include <string>

#include "support/Replay.h"

namespace vortan::replay {

// How each committed replay's input was made: the autopilot flies, and a script around it
// presses the window's keys and moves the mouse. The replay file keeps only the resulting input,
// so a later change to the autopilot changes no replay.
const std::map<std::string, std::function<Replay()>>& Recipes();

}  // namespace vortan::replay
