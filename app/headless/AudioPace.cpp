/*
 * Holds each frame back until the audio device has mixed enough sound for it, polling the device's
 * count once a millisecond. If the count stops moving, waitFor changes for good to wall-clock
 * deadlines that continue from the sound already mixed.
 */
#include "AudioPace.h"

#include <thread>

#include "engine/io/Log.h"
#include "engine/platform/AudioDevice.h"

namespace {

// How far the game runs ahead of the mixer.
constexpr double kLeadSeconds = 0.03;
// A device clock that does not move for this long is taken to be stuck.
constexpr double kStuckSeconds = 0.5;

}  // namespace

AudioPace::AudioPace(engine::AudioDevice& device, double frameTime)
    : device_(device), frameTime_(frameTime), started_(std::chrono::steady_clock::now()) {}

void AudioPace::waitFor(long long frame) {
    const double due = static_cast<double>(frame) * frameTime_;
    if (!wallClock_) {
        const double rate = device_.sampleRate() > 0 ? device_.sampleRate() : 44100.0;
        std::uint64_t last = device_.framesMixed();
        auto moved = std::chrono::steady_clock::now();
        // At 48000 Hz and 60 frames a second, frame 60 is due at 1.0 s and passes at about 0.97 s,
        // or 46560 mixed frames.
        while (static_cast<double>(device_.framesMixed()) / rate + kLeadSeconds < due) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const std::uint64_t now = device_.framesMixed();
            const auto at = std::chrono::steady_clock::now();
            if (now != last) {
                last = now;
                moved = at;
            } else if (std::chrono::duration<double>(at - moved).count() > kStuckSeconds) {
                engine::Log::warning("Audio: the device's clock stands still; the run is paced by the wall clock");
                wallClock_ = true;
                // The start is back-dated by the time already mixed, so the change of clock causes
                // no jump.
                started_ = at - std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    std::chrono::duration<double>(static_cast<double>(device_.framesMixed()) / rate));
                break;
            }
        }
        if (!wallClock_) return;
    }
    // A deadline already past returns at once, so late frames catch up.
    std::this_thread::sleep_until(started_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                 std::chrono::duration<double>(due - kLeadSeconds)));
}
