#pragma once
// The one random generator of a world. Everything random in the game draws from it, so that a seed
// repeats a run exactly. Distributions are computed here (not by the standard library) so that results
// do not depend on the library's implementation.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }

    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float value();
    std::uint64_t next() { return engine_(); }

    // Static access to the current world's generator.
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
