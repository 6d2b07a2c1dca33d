#pragma once
// What changed between two geometry lists. Boxes carry no identity, so an unchanged box is one
// that appears (exactly equal) in both lists; a moved box shows up as removed + added.
#include <vector>

#include "engine/nav/NavBox.h"

namespace engine::navdetail {

struct NavBoxDiff {
    std::vector<NavBox> removed;
    std::vector<NavBox> added;

    bool empty() const { return removed.empty() && added.empty(); }
};

// Both lists may hold duplicates; matching is one-to-one. Order of the output is deterministic.
NavBoxDiff diffBoxes(const std::vector<NavBox>& before, const std::vector<NavBox>& after);

}  // namespace engine::navdetail
