#pragma once
// A half-line in world space: everything at origin + direction x t for t >= 0.
#include "engine/math/Math.h"

namespace engine {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // unit length when made by a camera

    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
