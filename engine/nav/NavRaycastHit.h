#pragma once
// Result of NavSurface::raycast, a walk along the surface from one point towards another.
#include "engine/math/Math.h"

namespace engine {

struct NavRaycastHit {
    bool valid = false;  // false when the start is off the surface (then nothing else is set)
    bool hit = false;    // an edge of the surface (a wall, an obstacle, a drop) stopped the walk
    Vec3 position{0.0f};  // where the walk ended: the end point, or the point where it was stopped
    Vec3 normal{0.0f};    // horizontal normal of the edge that was hit; zero when nothing was hit
    float distance = 0.0f;  // horizontal distance walked from the start
};

}  // namespace engine
