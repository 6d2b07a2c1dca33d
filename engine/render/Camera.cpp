/*
 * Turns a scene object's position and rotation into view and projection matrices, and converts
 * between screen pixels and world points. Every conversion starts from the screen size, which is
 * the camera's own or the world's, and from the field of view after any widening for narrow
 * screens. Pixel conversions go through a view-space point at depth 1, which callers scale by the
 * depth they want. Nothing is cached, so each call sees the current transform and screen.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/Screen.h"

namespace engine {

void Camera::setFieldOfView(float degrees) {
    if (std::isnan(degrees)) return;
    fieldOfView_ = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
}

void Camera::setClipPlanes(float nearPlane, float farPlane) {
    near_ = std::isfinite(nearPlane) ? std::max(nearPlane, kMinNearClip) : near_;
    // The relative part keeps the planes apart when near is large: at 10000, adding 1e-4 alone
    // would be lost in float rounding.
    const float minFar = near_ * (1.0f + 1e-3f) + kMinNearClip;
    // A NaN far plane keeps the old one, still pushed out if the new near plane has passed it.
    far_ = std::isnan(farPlane) ? std::max(far_, minFar) : std::max(farPlane, minFar);
}

Vec2 Camera::screenSize() const {
    if (hasOwnScreen_) return ownScreen_;
    return Screen::size(sceneObject().scene().world());
}

void Camera::setScreenSize(Vec2 pixels) {
    ownScreen_ = Screen::sanitize(pixels);
    hasOwnScreen_ = true;
}

float Camera::aspect() const {
    const Vec2 s = screenSize();
    return s.x / s.y;
}

float Camera::effectiveFieldOfView(float a) const {
    // Written as !(a > 0) so that a NaN aspect also falls back to the plain field of view.
    if (keepWidthFrom_ <= 0 || !(a > 0) || a >= keepWidthFrom_) return fieldOfView_;
    // The half width of the kept shape at unit depth, seen over this screen's width.
    const float halfWidth = std::tan(fieldOfView_ * math::kDegToRad * 0.5f) * keepWidthFrom_;
    // At 60 degrees with a kept shape of 0.5, a 0.4 screen gives 2 * atan(0.2887 / 0.4), about
    // 71.6 degrees.
    const float degrees = 2.0f * std::atan(halfWidth / a) / math::kDegToRad;
    return std::min(degrees, kMaxFieldOfView);
}

Vec2 Camera::halfExtentAtUnitDepth() const {
    const float halfHeight = std::tan(effectiveFieldOfView() * math::kDegToRad * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

Vec3 Camera::pixelToViewAtUnitDepth(Vec2 pixels) const {
    const Vec2 s = screenSize();
    // On a screen 800 wide, pixel 0 maps to -1, 600 to 0.5 and 800 to 1.
    const Vec2 ndc{2.0f * pixels.x / s.x - 1.0f, 2.0f * pixels.y / s.y - 1.0f};
    const Vec2 half = halfExtentAtUnitDepth();
    return {ndc.x * half.x, ndc.y * half.y, 1.0f};
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    return glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(Mat4(1.0f), -t.position());
}

Mat4 Camera::projectionMatrix() const {
    // Must use the same angle and aspect as halfExtentAtUnitDepth, or picking would drift from the
    // drawn picture.
    return glm::perspectiveLH_NO(effectiveFieldOfView() * math::kDegToRad, aspect(), near_, far_);
}

Ray Camera::screenPointToRay(Vec2 screenPixels) const {
    const Transform& t = transform();
    const Vec3 view = pixelToViewAtUnitDepth(screenPixels);
    // The view vector has z = 1, so scaling it by near_ before normalizing lands exactly on the
    // near plane.
    return {t.position() + t.rotation() * (view * near_), glm::normalize(t.rotation() * view)};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const Transform& t = transform();
    const Vec3 view = glm::inverse(t.rotation()) * (world - t.position());
    // A point in the camera's own plane has no place on the screen; keep the division finite.
    const float depth = view.z;
    // Keeps the sign of the depth.
    const float divisor = std::fabs(depth) < 1e-12f ? (depth < 0 ? -1e-12f : 1e-12f) : depth;
    const Vec2 half = halfExtentAtUnitDepth();
    const Vec2 ndc{view.x / (divisor * half.x), view.y / (divisor * half.y)};
    const Vec2 s = screenSize();
    return {(ndc.x + 1.0f) * 0.5f * s.x, (ndc.y + 1.0f) * 0.5f * s.y, depth};
}

Vec3 Camera::screenToWorldPoint(const Vec3& p) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * (pixelToViewAtUnitDepth({p.x, p.y}) * p.z);
}

std::optional<Vec3> Camera::screenToWorldPointOnPlane(Vec2 screenPixels, float planeY) const {
    const Transform& t = transform();
    const Vec3 eye = t.position();
    const Vec3 dir = glm::normalize(t.rotation() * pixelToViewAtUnitDepth(screenPixels));
    if (std::fabs(dir.y) < 1e-7f) return std::nullopt;
    const float distance = (planeY - eye.y) / dir.y;
    // An eye on the plane gives distance 0 and counts as a hit.
    if (distance < 0.0f) return std::nullopt;
    Vec3 hit = eye + dir * distance;
    hit.y = planeY;  // exactly on the plane, whatever the rounding
    return hit;
}

Camera* Camera::main() { return World::hasCurrent() ? main(World::current()) : nullptr; }

Camera* Camera::main(const World& world) {
    for (SceneObject* o : world.findObjectsWithTag(kMainCameraTag))
        for (Camera* c : o->getComponents<Camera>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

}  // namespace engine
