// The one entry point of game-bench; every other file in this folder only registers benchmarks.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
