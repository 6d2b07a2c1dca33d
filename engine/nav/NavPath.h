#pragma once
// A path over a NavSurface: the corners of the straight route, start and end included.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class NavPathStatus {
    Complete,  // reaches the requested end (put onto the surface)
    Partial,   // the end cannot be reached; the path ends at the closest reachable point
    Invalid,   // no path: the start or the end is off the surface, or nothing is built
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vec3> corners;

    bool valid() const { return status != NavPathStatus::Invalid; }
    float length() const {
        float sum = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i) sum += glm::length(corners[i] - corners[i - 1]);
        return sum;
    }
};

}  // namespace engine
