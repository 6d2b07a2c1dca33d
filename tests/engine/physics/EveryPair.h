#pragma once
// The reference the trigger world's broad phase is checked against: every pair of the listed colliders,
// tested one by one.
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/Overlap.h"
#include "engine/physics/TriggerWorld.h"

namespace engine {

using ColliderPairs = std::set<std::pair<std::uint64_t, std::uint64_t>>;

// Every pair of enabled colliders that the filters and groups let meet and whose volumes overlap, as
// (lower id, higher id) in the order of `ids`.
inline ColliderPairs EveryPair(const TriggerWorld& w, const std::vector<ColliderId>& ids) {
    ColliderPairs out;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto* a = w.find(ids[i]);
        if (!a || !a->desc.enabled) continue;
        for (std::size_t j = i + 1; j < ids.size(); ++j) {
            const auto* b = w.find(ids[j]);
            if (!b || !b->desc.enabled) continue;
            if (a->desc.group != 0 && a->desc.group == b->desc.group) continue;
            if ((a->desc.layer & b->desc.mask) == 0 || (b->desc.layer & a->desc.mask) == 0) continue;
            if (overlaps(a->worldShape, b->worldShape)) out.insert({ids[i].value, ids[j].value});
        }
    }
    return out;
}

}  // namespace engine
