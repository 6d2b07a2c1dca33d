#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::math {

namespace {

Quat computeEuler(const Vec3& d) {
    const Quat qx = glm::angleAxis(d.x * kDegToRad, right());
    const Quat qy = glm::angleAxis(d.y * kDegToRad, up());
    const Quat qz = glm::angleAxis(d.z * kDegToRad, forward());
    return glm::normalize(qy * qx * qz);
}

}  // namespace

Quat fromEuler(const Vec3& d) {
    // Most callers set the same few angles frame after frame (a seated figure, a camera's tilt): the last
    // few answers are kept, matched bit for bit, and six sines and cosines spared.
    struct Entry {
        Vec3 angles;
        Quat rotation;
    };
    constexpr std::size_t kKept = 4;
    static thread_local Entry kept[kKept];
    static thread_local std::size_t count = 0, next = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (std::memcmp(&kept[i].angles, &d, sizeof(Vec3)) == 0) return kept[i].rotation;
    const Quat q = computeEuler(d);
    kept[next] = {d, q};
    next = (next + 1) % kKept;
    count = std::max(count, next == 0 ? kKept : next);
    return q;
}

static float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which becomes 0 here. An
    // ordinary -30 gives 330.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 toEuler(const Quat& qIn) {
    // Inverse of R = Ry * Rx * Rz: read the angles off the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm is column-major: m[col][row]
    const float r12 = m[2][1];  // row 1, col 2
    const float sx = std::clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrap360(x * kRadToDeg), wrap360(y * kRadToDeg), wrap360(z * kRadToDeg)};
}

Quat lookRotation(const Vec3& dir, const Vec3& upDir) {
    const float len = glm::length(dir);
    if (len < 1e-6f) return identity();
    const Vec3 f = dir / len;
    Vec3 u = upDir;
    // An up almost parallel to f would make the cross product vanish, so another axis replaces it.
    if (std::fabs(glm::dot(f, glm::normalize(u))) > 0.9999f) u = std::fabs(f.y) < 0.9f ? up() : forward();
    const Vec3 r = glm::normalize(glm::cross(u, f));
    const Vec3 uu = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = uu;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    // Landing on the target prevents overshoot: from 0 to 10 with steps of 4 gives 4, 8, 10.
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

float angleBetween(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence fabs; min keeps rounding from pushing acos out of its
    // domain. The dot is the cosine of half the angle, so 0.7071 means 90 degrees.
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

}  // namespace engine::math
