#pragma once
// The process's resident memory now (not the peak), in mebibytes, from /proc/self/statm; 0 where that
// file cannot be read.
#include <unistd.h>

#include <fstream>

inline double ResidentMemoryMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
