/*
 * Supplies analytics code with a time source and with the text made from it: a caller takes a live
 * or a fixed clock, calls it for a time point and hands that to the formatter, which keeps no
 * state.
 */
#include "engine/analytics/WallClock.h"

#include <cstdio>
#include <ctime>

namespace engine {

WallClock systemWallClock() {
    return [] { return std::chrono::system_clock::now(); };
}

WallClock fixedWallClock(std::chrono::system_clock::time_point at) {
    return [at] { return at; };
}

std::string formatUtcTimestamp(std::chrono::system_clock::time_point at) {
    using namespace std::chrono;
    // Floor to whole seconds so times before 1970 still get a positive millisecond part.
    const auto seconds = floor<std::chrono::seconds>(at);
    // One millisecond before 1970 floors to -1 s and leaves 999 here, so the text ends in
    // 23:59:59.999Z.
    const auto millis = duration_cast<milliseconds>(at - seconds).count();
    const std::time_t t = system_clock::to_time_t(time_point_cast<system_clock::duration>(seconds));
    std::tm utc{};
    // gmtime_r gives null when the year does not fit its field; the epoch then stands in.
    if (!gmtime_r(&t, &utc)) return "1970-01-01T00:00:00.000Z";
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

}  // namespace engine
