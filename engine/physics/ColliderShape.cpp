/*
 * Checks local shapes and poses, then turns a shape under a pose into a world box, sphere or
 * capsule. toWorld() checks nothing itself, so validateShape() and validatePose() have to run
 * before it on data that may be bad, as Collider::worldShape() does. Both report the first bad
 * value by throwing std::invalid_argument.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void requireSize(float v, const char* what) {
    // NaN compares false with everything, so the sign test alone would let it through. Zero
    // passes: a flat box or a point-sized sphere is a valid shape.
    if (!std::isfinite(v) || v < 0.0f)
        throw std::invalid_argument(std::string("collider ") + what + " must be finite and >= 0, got " +
                                    std::to_string(v));
}

void requireCenter(const Vec3& c) {
    if (!finite(c)) throw std::invalid_argument("collider center must be finite");
}

// Scale comes first, then rotation, then position. With scale (2, 1, 1), a quarter turn about +Y
// and position (10, 0, 0), local (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), then (10, 0, -2).
Vec3 place(const Pose& pose, const Vec3& local) { return pose.position + pose.rotation * (local * pose.scale); }

}  // namespace

void validateShape(const ColliderShape& shape) {
    std::visit(
        [](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            requireCenter(s.center);
            if constexpr (std::is_same_v<S, BoxShape>) {
                requireSize(s.halfExtents.x, "half extent x");
                requireSize(s.halfExtents.y, "half extent y");
                requireSize(s.halfExtents.z, "half extent z");
            } else if constexpr (std::is_same_v<S, SphereShape>) {
                requireSize(s.radius, "radius");
            } else {
                requireSize(s.radius, "radius");
                requireSize(s.height, "height");
                // An enum class can hold a value outside its enumerators, and toWorld() uses this
                // one as a vector index.
                const int axis = static_cast<int>(s.axis);
                if (axis < 0 || axis > 2)
                    throw std::invalid_argument("capsule axis must be X, Y or Z, got " + std::to_string(axis));
            }
        },
        shape);
}

void validatePose(const Pose& pose) {
    if (!finite(pose.position)) throw std::invalid_argument("collider pose position must be finite");
    if (!finite(pose.scale)) throw std::invalid_argument("collider pose scale must be finite");
    const Quat& q = pose.rotation;
    if (!std::isfinite(q.w) || !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z))
        throw std::invalid_argument("collider pose rotation must be finite");
    // The rotation need not have unit length, since toWorld() normalises it; only a length below
    // 1e-6 is refused.
    if (glm::dot(q, q) < 1e-12f) throw std::invalid_argument("collider pose rotation must not be zero");
}

WorldShape toWorld(const ColliderShape& shape, const Pose& poseIn) {
    Pose pose = poseIn;
    pose.rotation = glm::normalize(pose.rotation);
    const Vec3 absScale = glm::abs(pose.scale);
    // Mirrored scale still places the center on the mirrored side; only sizes use the absolute value.
    return std::visit(
        [&](const auto& s) -> WorldShape {
            using S = std::decay_t<decltype(s)>;
            const Vec3 center = place(pose, s.center);
            if constexpr (std::is_same_v<S, BoxShape>) {
                return Obb{center, s.halfExtents * absScale, pose.rotation};
            } else if constexpr (std::is_same_v<S, SphereShape>) {
                const float k = std::max({absScale.x, absScale.y, absScale.z});
                return Sphere{center, s.radius * k};
            } else {
                const int axis = static_cast<int>(s.axis);
                // Radius 0.5 and height 2 along Y under scale (1, 3, 2) give radius 1 and half
                // height 3, so the segment ends lie 2 either side of the center. With a Y scale of
                // 0.5 the half height is raised from 0.5 to 1, both ends fall on the center and a
                // sphere remains.
                const float radius = s.radius * std::max(absScale[(axis + 1) % 3], absScale[(axis + 2) % 3]);
                const float halfHeight = std::max(s.height * absScale[axis] * 0.5f, radius);
                Vec3 dir(0.0f);
                dir[axis] = 1.0f;
                const Vec3 offset = pose.rotation * dir * (halfHeight - radius);
                return Capsule{center - offset, center + offset, radius};
            }
        },
        shape);
}

}  // namespace engine
