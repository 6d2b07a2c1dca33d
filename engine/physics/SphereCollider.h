#pragma once
// A sphere collider around `center`; under a non-uniform scale it grows by the largest axis.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public ColliderType<SphereCollider> {
public:
    SphereCollider() = default;
    explicit SphereCollider(float sphereRadius, const Vec3& sphereCenter = {0, 0, 0})
        : center(sphereCenter), radius(sphereRadius) {}

    Vec3 center{0, 0, 0};
    float radius = 0.5f;

    ColliderShape localShape() const override { return SphereShape{center, radius}; }
    bool hasShape(const ColliderShape& shape) const override {
        const auto* sphere = std::get_if<SphereShape>(&shape);
        return sphere && sphere->center == center && sphere->radius == radius;
    }
};

}  // namespace engine
