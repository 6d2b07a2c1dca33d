#pragma once
// The process's peak memory so far (maximum resident set size), in mebibytes.
#include <sys/resource.h>

inline double PeakMemoryMiB() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kibibytes
}
