#pragma once
// Where a collider sits in the world: its object's world position, rotation and (lossy) scale.
#include "engine/math/Math.h"

namespace engine {

struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    friend bool operator==(const Pose& a, const Pose& b) {
        return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
    }
};

}  // namespace engine
