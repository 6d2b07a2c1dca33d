#pragma once
// Collider shapes in their object's local space, laid out like the editor's colliders, and how a pose
// turns them into world-space volumes.
#include <variant>

#include "engine/math/Math.h"
#include "engine/physics/Pose.h"
#include "engine/physics/Primitives.h"

namespace engine {

struct BoxShape {
    Vec3 center{0, 0, 0};
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    friend bool operator==(const BoxShape&, const BoxShape&) = default;
};

struct SphereShape {
    Vec3 center{0, 0, 0};
    float radius = 0.5f;
    friend bool operator==(const SphereShape&, const SphereShape&) = default;
};

enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

// `height` is the full length, end caps included; a height below 2 * radius leaves a sphere.
struct CapsuleShape {
    Vec3 center{0, 0, 0};
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleAxis axis = CapsuleAxis::Y;
    friend bool operator==(const CapsuleShape&, const CapsuleShape&) = default;
};

using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape>;

// Throws std::invalid_argument for negative or non-finite sizes, non-finite centers or a bad axis.
void validateShape(const ColliderShape& shape);
// Throws std::invalid_argument for a non-finite position, rotation or scale, or a zero rotation.
void validatePose(const Pose& pose);

// World volume of `shape` under `pose`. Scale follows the editor's rules: a box scales per axis, a
// sphere by the largest axis, a capsule's radius by the largest of its two cross axes and its height by
// its own axis. Negative scale acts as its absolute value.
WorldShape toWorld(const ColliderShape& shape, const Pose& pose);

}  // namespace engine
