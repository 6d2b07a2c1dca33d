#pragma once
// A capsule collider: `height` is the full length along `direction`, end caps included (a height below
// twice the radius leaves a sphere); the radius scales by the larger of the two other axes.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public ColliderType<CapsuleCollider> {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float capsuleRadius, float capsuleHeight, CapsuleAxis axis = CapsuleAxis::Y,
                    const Vec3& capsuleCenter = {0, 0, 0})
        : center(capsuleCenter), radius(capsuleRadius), height(capsuleHeight), direction(axis) {}

    Vec3 center{0, 0, 0};
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleAxis direction = CapsuleAxis::Y;

    ColliderShape localShape() const override { return CapsuleShape{center, radius, height, direction}; }
    bool hasShape(const ColliderShape& shape) const override {
        const auto* capsule = std::get_if<CapsuleShape>(&shape);
        return capsule && capsule->center == center && capsule->radius == radius && capsule->height == height &&
               capsule->axis == direction;
    }
};

}  // namespace engine
