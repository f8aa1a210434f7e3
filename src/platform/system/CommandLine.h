#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The words the program was started with, as each system gives them. Each system has its own file
// (CommandLinePosix.cpp, CommandLineWindows.cpp), chosen by the build.
namespace vortan::platform {

// The words after the program's own name, each as a path, so that a file's name reaches the file
// whatever its letters: on POSIX argv's bytes as they came; on Windows the wide command line read
// again, as main's argv holds it in the code page, where a name in Greek, Cyrillic or Chinese
// comes out as question marks and names no file.
std::vector<std::filesystem::path> ProgramArguments(int argc, char** argv);

// A name as the player reads it in a message, the log or the error box, all of which take UTF-8:
// on Windows a narrow string of a path is not that everywhere.
inline std::string Utf8Name(const std::filesystem::path& name) {
  const std::u8string text = name.u8string();
  return {text.begin(), text.end()};
}

}  // namespace vortan::platform
