/*
 * Reads and sleeps on the monotonic clock, or on one moved by hand where sleeping returns at once;
 * zero or negative durations change nothing in either.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <thread>

namespace engine {

double SteadyClock::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::sleepFor(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void ManualClock::sleepFor(double seconds) {
    if (seconds <= 0) return;
    now_ += seconds;
    // Sleeping counts towards the slept total; advance does not.
    slept_ += seconds;
}

void ManualClock::advance(double seconds) {
    if (seconds > 0) now_ += seconds;
}

}  // namespace engine
