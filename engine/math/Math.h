#pragma once
// Math types of the engine: thin names over GLM, plus the few conventions the engine fixes.
// Conventions: y is up, +z is forward, angles given to the API are in degrees, Euler angles are
// applied z first, then x, then y (a yaw-pitch-roll order that suits a top-down camera).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline Vec3 up() { return {0, 1, 0}; }
inline Vec3 forward() { return {0, 0, 1}; }
inline Vec3 right() { return {1, 0, 0}; }
inline Quat identity() { return Quat(1, 0, 0, 0); }

// Rotation from Euler angles in degrees (z, then x, then y).
Quat fromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 toEuler(const Quat& q);
// Rotation whose forward (+z) points along dir, with up as close to `up` as possible.
// A zero direction gives the identity.
Quat lookRotation(const Vec3& dir, const Vec3& up = {0, 1, 0});
// Spherical interpolation with t clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
float lerp(float a, float b, float t);
float clamp01(float v);
// Moves `current` towards `target` by at most maxDelta.
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float distance(const Vec3& a, const Vec3& b);
float angleBetween(const Quat& a, const Quat& b);  // degrees

}  // namespace math
}  // namespace engine
