#pragma once
// Handle of a collider in a TriggerWorld. Ids count up from 1 in creation order and are never reused,
// so they double as a stable sort key; 0 means "no collider".
#include <compare>
#include <cstdint>
#include <functional>

namespace engine {

struct ColliderId {
    std::uint64_t value = 0;

    bool valid() const { return value != 0; }
    friend auto operator<=>(const ColliderId&, const ColliderId&) = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ColliderId> {
    std::size_t operator()(const engine::ColliderId& id) const noexcept { return std::hash<std::uint64_t>{}(id.value); }
};
