#pragma once
// The state hash of a running game: a 64-bit hash of the record and of every active actor's position,
// state and held order, in a fixed order (the record, the flow, then customers, chefs and waiters in the
// order they woke up). Parts() keeps the pieces apart, so a replay that drifts can say which one drifted
// first; Combine() folds them into the one number the dump shows.
#include <cstdint>
#include <vector>

#include "game/replay/StatePart.h"

namespace engine {
class World;
}

class GameData;

class GameStateHash {
public:
    GameStateHash() = delete;

    static std::vector<StatePart> Parts(engine::World& world);
    static std::uint64_t Combine(const std::vector<StatePart>& parts);
    static std::uint64_t Of(engine::World& world) { return Combine(Parts(world)); }
    // Every field of the record, in its saving order.
    static std::uint64_t OfRecord(const GameData& data);
};
