/*
 * Turns raw 64-bit draws into ints and floats, with the static forms forwarding to the current
 * world's generator. Each draw advances shared state, so adding or reordering calls changes the
 * results that follow for a given seed.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
    // An empty range takes no draw, so the sequence does not move.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the difference can exceed int: the full range spans 2^32 - 1.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps the draw unbiased.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do {
        r = engine_();
    } while (r >= limit);
    // For range(2, 5) the span is 3, so a draw of 7 gives 2 + 7 % 3 = 3.
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::value() {
    // 24 random bits give every float in [0, 1] on a uniform grid, 1 included.
    const std::uint64_t bits = engine_() >> 40;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    return World::current().random().range(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
    return World::current().random().range(minInclusive, maxInclusive);
}
float Random::Value() { return World::current().random().value(); }

}  // namespace engine
