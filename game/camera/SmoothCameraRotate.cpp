/*
 * Eases the yaw and height separately, then places the rig on a circle around the target and aims
 * it.
 */
#include "game/camera/SmoothCameraRotate.h"

#include <algorithm>
#include <cmath>

void SmoothCameraRotate::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                      engine::Transform* pivot, float deltaTime) {
    if (!target) return;
    const float dt = FrameTime();
    const engine::Vec3 targetPosition = target->position();
    const float wantedYaw = target->eulerAngles().y;
    const float wantedHeight = targetPosition.y + height;

    // Shorter way round: the difference wrapped into 0..360, then folded into -180..180.
    const float currentYaw = camera.eulerAngles().y;
    // From yaw 350 to 10, fmod gives -340, adding 360 gives 20, and the rig turns 20 degrees
    // forward instead of 340 back.
    float d = std::fmod(wantedYaw - currentYaw, 360.0f);
    if (d < 0) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    // The factor is capped at 1 so that a long frame cannot overshoot: damping 3 over 0.5 seconds
    // gives 1.5, used as 1.
    const float yaw = currentYaw + d * std::clamp(rotationDamping * dt, 0.0f, 1.0f);

    const float currentHeight = camera.position().y;
    const float newHeight = currentHeight + (wantedHeight - currentHeight) * std::clamp(heightDamping * dt, 0.0f, 1.0f);

    engine::Vec3 position = targetPosition - (engine::math::fromEuler({0, yaw, 0}) * engine::math::forward()) * distance;
    // The yaw offset is level, so position.y still equals the target's height until the eased
    // height replaces it.
    position.y = newHeight;
    camera.setPosition(position);
    // Comes after the move because the direction to the target depends on the new position.
    camera.lookAt(targetPosition);
}
