#pragma once

#include <string>

// The process's start and its failure, as each system wants them. Each system has its own file
// (ProcessSetupPosix.cpp, ProcessSetupWindows.cpp), chosen by the build.
namespace vortan::platform {

// Readies the process however it was started, before it opens any descriptor of its own and
// before SDL starts. On POSIX systems: standard input, output or error that is closed is opened
// on /dev/null, so that no file, socket or display connection takes its number and then receives
// the diagnostic lines that libraries write there; and SIGPIPE is ignored, so a line written to a
// pipe nobody reads is a failed write instead of the end of the program. On Windows: the windows
// follow each monitor's scaling.
void PrepareProcess();

// Tells the player why the game could not start: on standard error, and on Windows, where a
// player sees no terminal, in a message box as well.
void ReportStartFailure(const std::string& reason);

}  // namespace vortan::platform
