#pragma once
// One box of navigation geometry. Walkable boxes make up the floor (their top faces become the
// walkable surface); the other boxes are obstacles carved out of that floor.
#include "engine/math/Math.h"

namespace engine {

struct NavBox {
    Vec3 center{0.0f};
    Vec3 halfExtents{0.5f};
    Quat rotation = math::identity();
    bool walkable = false;

    friend bool operator==(const NavBox&, const NavBox&) = default;
};

}  // namespace engine
