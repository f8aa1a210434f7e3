#include "platform/system/CommandLine.h"

namespace vortan::platform {

// A name is bytes here, as the file system holds it: passed on untouched.
std::vector<std::filesystem::path> ProgramArguments(int argc, char** argv) {
  if (argc < 1) return {};
  return {argv + 1, argv + argc};
}

}  // namespace vortan::platform
