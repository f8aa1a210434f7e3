#pragma once

namespace vortan::platform {

// Readies the process however it was started, before it opens any descriptor of its own:
// standard input, output or error that is closed is opened on /dev/null, so that no file, socket
// or display connection takes its number and then receives the diagnostic lines that libraries
// write there; and SIGPIPE is ignored, so a line written to a pipe nobody reads is a failed write
// instead of the end of the program.
void PrepareProcess();

}  // namespace vortan::platform
