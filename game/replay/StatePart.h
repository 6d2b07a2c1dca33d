#pragma once
// One named piece of the game's state and its hash: the record, the flow, or one actor.
#include <cstdint>
#include <string>

struct StatePart {
    std::string name;  // "record", "flow", "customer 3", "chef 1", "waiter 2"
    std::uint64_t hash = 0;
    bool operator==(const StatePart&) const = default;
};
