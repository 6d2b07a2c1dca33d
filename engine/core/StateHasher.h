#pragma once
// A 64-bit hash built up from values in a fixed order (XXH3 over the bytes fed in). Values go in by their
// exact bits, so two states hash alike only when every value fed in is bit for bit the same.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class StateHasher {
public:
    StateHasher() { bytes_.reserve(256); }

    void clear() { bytes_.clear(); }
    void addBytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
    }
    template <class T>
        requires(std::is_arithmetic_v<T> || std::is_enum_v<T>)
    void add(T value) {
        addBytes(&value, sizeof value);
    }
    void add(bool value) { add(static_cast<std::uint8_t>(value ? 1 : 0)); }
    // Length first, so "ab" + "c" and "a" + "bc" differ.
    void add(std::string_view text) {
        add(static_cast<std::uint64_t>(text.size()));
        addBytes(text.data(), text.size());
    }
    void add(const char* text) { add(std::string_view(text)); }
    void add(const Vec3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(const Quat& q) {
        add(q.x);
        add(q.y);
        add(q.z);
        add(q.w);
    }

    std::uint64_t digest() const;
    // The hash of what was fed in, then empty for the next part.
    std::uint64_t take() {
        const std::uint64_t h = digest();
        clear();
        return h;
    }

    static std::uint64_t hashBytes(const void* data, std::size_t size);

private:
    std::vector<unsigned char> bytes_;
};

// "0123456789abcdef": sixteen lower-case hex digits.
std::string toHex64(std::uint64_t value);

}  // namespace engine
