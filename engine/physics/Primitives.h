#pragma once
// World-space trigger volumes. Every volume is closed: points on the surface belong to it, so two
// volumes that only touch are in contact.
#include <variant>

#include "engine/math/Math.h"

namespace engine {

struct Sphere {
    Vec3 center{0, 0, 0};
    float radius = 0.5f;
};

// Oriented box: a box of the given half extents, turned by `rotation` about its center.
struct Obb {
    Vec3 center{0, 0, 0};
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    Quat rotation{1, 0, 0, 0};
};

// All points within `radius` of the segment a-b. With a == b it is a sphere.
struct Capsule {
    Vec3 a{0, -0.5f, 0};
    Vec3 b{0, 0.5f, 0};
    float radius = 0.5f;
};

struct Aabb {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};

    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
};

using WorldShape = std::variant<Sphere, Obb, Capsule>;

}  // namespace engine
