#pragma once
// Where a render component sits in its world's RenderSystem. A copy (a clone of a template) is not
// registered anywhere yet, so copying yields an empty registration.
#include <cstddef>
#include <cstdint>

namespace engine {

class RenderSystem;

struct RenderRegistration {
    static constexpr std::size_t kNone = SIZE_MAX;

    RenderSystem* system = nullptr;
    std::size_t index = kNone;  // in the system's list of its kind; kNone while not listed

    RenderRegistration() = default;
    RenderRegistration(const RenderRegistration&) {}
    RenderRegistration& operator=(const RenderRegistration&) { return *this; }
    bool listed() const { return index != kNone; }
};

}  // namespace engine
