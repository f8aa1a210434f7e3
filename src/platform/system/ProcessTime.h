#pragma once

// The processor time the process has used, as each system counts it. Each system has its own file
// (ProcessTimePosix.cpp, ProcessTimeWindows.cpp), chosen by the build.
namespace vortan::platform {

// User and system time of the whole process so far, in microseconds.
long long ProcessCpuMicros();

}  // namespace vortan::platform
