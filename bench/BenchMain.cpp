// The one entry point of game-bench; every other file in this folder only registers benchmarks. After the
// benchmarks it prints the peak memory of the whole run.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "PeakMemory.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("Peak memory (maximum resident set size): %.1f MiB\n", PeakMemoryMiB());
    return 0;
}
