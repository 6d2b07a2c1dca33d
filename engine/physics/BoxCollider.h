#pragma once
// A box collider: `size` is the full edge length along each local axis, `center` its local offset.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public ColliderType<BoxCollider> {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vec3& boxSize, const Vec3& boxCenter = {0, 0, 0})
        : center(boxCenter), size(boxSize) {}

    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

    ColliderShape localShape() const override { return BoxShape{center, size * 0.5f}; }
    bool hasShape(const ColliderShape& shape) const override {
        const auto* box = std::get_if<BoxShape>(&shape);
        return box && box->center == center && box->halfExtents == size * 0.5f;
    }
};

}  // namespace engine
