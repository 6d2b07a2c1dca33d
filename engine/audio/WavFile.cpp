/*
 * Builds the whole WAV image in memory, a 44-byte header followed by the samples, and passes that
 * string to the atomic file writer. Multi-byte numbers go out low byte first whatever the host's
 * byte order.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/io/FileSystem.h"

namespace engine::audio {

namespace {

void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

std::string wavBytes(const SampleBuffer& buffer) {
    const auto data = static_cast<std::uint32_t>(buffer.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(buffer.sampleRate);
    std::string out;
    out.reserve(44 + data);
    out += "RIFF";
    // Counts the bytes after this field: 36 of header plus the data, so 100 samples give 200 and
    // 236.
    put32(out, 36 + data);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, data);
    for (float s : buffer.samples) {
        // Clamping before scaling keeps the value within 16 bits: 1.5 becomes 32767, not an
        // overflow.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

bool writeWav(const std::string& path, const SampleBuffer& buffer, std::string* error) {
    return fs::writeFileAtomic(path, wavBytes(buffer), error);
}

}  // namespace engine::audio
