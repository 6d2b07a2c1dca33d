#include "engine/audio/Loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine::audio {

float decibelsToGain(float decibels) { return std::pow(10.0f, decibels / 20.0f); }

float gainToDecibels(float gain) { return gain > 1e-10f ? 20.0f * std::log10(gain) : -200.0f; }

namespace {

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    double step(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// BS.1770's two stages for any sample rate (the standard's coefficients are for 48 kHz; these are the
// analogue prototypes they come from, through the bilinear transform).
Biquad shelfStage(double rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    Biquad s;
    s.b0 = (vh + vb * k / q + k * k) / a0;
    s.b1 = 2.0 * (k * k - vh) / a0;
    s.b2 = (vh - vb * k / q + k * k) / a0;
    s.a1 = 2.0 * (k * k - 1.0) / a0;
    s.a2 = (1.0 - k / q + k * k) / a0;
    return s;
}

Biquad highPassStage(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    Biquad s;
    s.b0 = 1.0;
    s.b1 = -2.0;
    s.b2 = 1.0;
    s.a1 = 2.0 * (k * k - 1.0) / a0;
    s.a2 = (1.0 - k / q + k * k) / a0;
    return s;
}

float toLoudness(double meanSquare) {
    return meanSquare > 1e-20 ? static_cast<float>(-0.691 + 10.0 * std::log10(meanSquare)) : -200.0f;
}

}  // namespace

LoudnessReading measureLoudness(const SampleBuffer& buffer) {
    LoudnessReading r;
    const std::size_t n = buffer.samples.size();
    if (n == 0 || buffer.sampleRate <= 0) return r;
    for (float s : buffer.samples) r.peak = std::max(r.peak, std::fabs(s));
    r.peakDecibels = gainToDecibels(r.peak);

    // The K-weighted energy of every hop (5 ms), then windows of twenty hops. The filters are a chain of
    // dependent steps per sample; a long buffer is cut into lanes filtered side by side (each lane after
    // the first starts 4096 samples early, long enough for the filters to settle on the signal), which
    // a processor runs in parallel.
    const std::size_t hop = std::max<std::size_t>(1, static_cast<std::size_t>(buffer.sampleRate / 200));
    const std::size_t hops = (n + hop - 1) / hop;
    std::vector<double> energy(hops, 0.0);
    constexpr std::size_t kLanes = 8;
    constexpr std::size_t kSettle = 4096;
    const std::size_t lanes = n >= kLanes * 4 * kSettle ? kLanes : 1;
    const std::size_t span = (hops + lanes - 1) / lanes * hop;  // samples a lane measures, whole hops
    Biquad shelf[kLanes], highPass[kLanes];
    std::size_t from[kLanes], to[kLanes], at[kLanes];
    for (std::size_t l = 0; l < lanes; ++l) {
        shelf[l] = shelfStage(buffer.sampleRate);
        highPass[l] = highPassStage(buffer.sampleRate);
        from[l] = std::min(n, l * span);
        to[l] = std::min(n, from[l] + span);
        at[l] = l == 0 ? 0 : from[l] - std::min(from[l], kSettle);
    }
    const std::size_t steps = span + (lanes > 1 ? kSettle : 0);
    for (std::size_t i = 0; i < steps; ++i) {
        for (std::size_t l = 0; l < lanes; ++l) {
            const std::size_t j = at[l] + i;
            if (j >= to[l]) continue;
            const double k = highPass[l].step(shelf[l].step(buffer.samples[j]));
            if (j >= from[l]) energy[j / hop] += k * k;
        }
    }
    double total = 0;
    for (double e : energy) total += e;
    r.integrated = toLoudness(total / static_cast<double>(n));
    const std::size_t windowHops = std::max<std::size_t>(1, std::min(hops, static_cast<std::size_t>(20)));
    const std::size_t windowFrames = std::min(n, windowHops * hop);
    double sum = 0, loudest = 0;
    for (std::size_t h = 0; h < hops; ++h) {
        sum += energy[h];
        if (h >= windowHops) sum -= energy[h - windowHops];
        loudest = std::max(loudest, sum);
    }
    r.momentary = toLoudness(loudest / static_cast<double>(windowFrames));
    return r;
}

}  // namespace engine::audio
