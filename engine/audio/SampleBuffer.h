#pragma once
// Mono samples in [-1, 1] at a sample rate: what the synthesiser makes and an audio device plays.
#include <cstddef>
#include <vector>

namespace engine::audio {

struct SampleBuffer {
    int sampleRate = 44100;
    std::vector<float> samples;

    std::size_t frames() const { return samples.size(); }
    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

// Linear amplitude of a level in dB relative to full scale, and back.
float decibelsToGain(float decibels);
float gainToDecibels(float gain);

}  // namespace engine::audio
