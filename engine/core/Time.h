#pragma once
// Frame time of the running world. The driver owns the clock: unscaled time is the sum of the frame
// times it gives; scaled time follows the global time scale.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;               // scaled seconds since start
    double unscaledTime = 0;       // real seconds since start
    double fixedTime = 0;          // scaled time of the last fixed step
    float deltaTime = 0;           // scaled frame time (the fixed step inside fixed updates)
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long frame advances scaled time by at most this
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// Static access to the current world's time, for game code.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static std::uint64_t frameCount();
};

}  // namespace engine
