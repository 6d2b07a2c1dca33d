#pragma once
// Whether this build can start threads. The desktop's can; a WebAssembly build without shared memory (the
// browser page, the node runner) cannot, and a thread asked for there never runs: work meant for one is
// done on the main thread instead (std::launch::deferred).
#include <future>

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

// The launch policy of work that would rather run beside the main thread.
inline constexpr std::launch kBackgroundLaunch = kThreadsAvailable ? std::launch::async : std::launch::deferred;

}  // namespace engine
