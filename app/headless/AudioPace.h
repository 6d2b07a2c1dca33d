#pragma once
// Paces a headless run with --audio to the audio device's clock: frame N starts once the device has
// mixed N frame times of sound (a little ahead, so a cue is asked for before the mixer reaches its
// moment), so the run lasts as many samples as game time and each cue is heard at its moment. A device
// whose clock stands still (a driver that never asks for samples) is left for the wall clock, with one
// log line.
#include <chrono>
#include <cstdint>

namespace engine {
class AudioDevice;
}

class AudioPace {
public:
    AudioPace(engine::AudioDevice& device, double frameTime);
    // Waits until the frame numbered `frame` (from 0) may start.
    void waitFor(long long frame);

private:
    engine::AudioDevice& device_;
    double frameTime_;
    bool wallClock_ = false;
    std::chrono::steady_clock::time_point started_;
};
