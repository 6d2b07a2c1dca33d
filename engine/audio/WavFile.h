#pragma once
// A sample buffer as a WAV file (16-bit PCM, mono): what a designer listens to and sox reads.
#include <string>

#include "engine/audio/SampleBuffer.h"

namespace engine::audio {

std::string wavBytes(const SampleBuffer& buffer);
// Written atomically; false with the reason in `error`.
bool writeWav(const std::string& path, const SampleBuffer& buffer, std::string* error = nullptr);

}  // namespace engine::audio
