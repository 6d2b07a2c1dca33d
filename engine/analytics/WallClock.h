#pragma once
// Wall-clock time for analytics time stamps. This is one of the two places that may read the system clock
// (screenshot names are the other); it is injectable so tests and replays never depend on it, and nothing
// that steers the game reads it.
#include <chrono>
#include <functional>
#include <string>

namespace engine {

using WallClock = std::function<std::chrono::system_clock::time_point()>;

// The machine's clock.
WallClock systemWallClock();
// Always answers `at` (tests, reproducible runs).
WallClock fixedWallClock(std::chrono::system_clock::time_point at);
// ISO 8601 in UTC with milliseconds: "2024-02-29T23:59:59.007Z".
std::string formatUtcTimestamp(std::chrono::system_clock::time_point at);

}  // namespace engine
