#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "platform/system/CommandLine.h"

namespace vortan::platform {

// The command line as the system keeps it, in UTF-16, split by the system's own rules of quotes
// and backslashes, as the C runtime splits argv. argv is read only where the system could not
// split it (out of memory): better than nothing.
std::vector<std::filesystem::path> ProgramArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::filesystem::path> arguments;
  if (!words) {
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
  }
  for (int i = 1; i < count; ++i) arguments.emplace_back(words[i]);
  LocalFree(words);
  return arguments;
}

}  // namespace vortan::platform
