/*
 * Hashes gathered bytes with XXH3 and prints hashes as text.
 */
#include "engine/core/StateHasher.h"

#include <cstdio>
#include <string>

#include <xxhash.h>

namespace engine {

std::uint64_t StateHasher::digest() const { return XXH3_64bits(bytes_.data(), bytes_.size()); }

std::uint64_t StateHasher::hashBytes(const void* data, std::size_t size) { return XXH3_64bits(data, size); }

std::string toHex64(std::uint64_t value) {
    // Sixteen digits plus the terminating zero: 255 becomes 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace engine
