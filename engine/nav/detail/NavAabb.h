#pragma once
// Axis-aligned bounds used by the navigation builder to find the tiles a box touches.
#include <algorithm>

#include "engine/math/Math.h"

namespace engine::navdetail {

struct NavAabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    bool overlapsXZ(const NavAabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.z <= o.max.z && max.z >= o.min.z;
    }
    bool containsXZ(const NavAabb& o) const {
        return o.min.x >= min.x && o.max.x <= max.x && o.min.z >= min.z && o.max.z <= max.z;
    }
    void merge(const NavAabb& o) {
        min = glm::min(min, o.min);
        max = glm::max(max, o.max);
    }
    NavAabb expandedXZ(float by) const { return {{min.x - by, min.y, min.z - by}, {max.x + by, max.y, max.z + by}}; }
};

}  // namespace engine::navdetail
