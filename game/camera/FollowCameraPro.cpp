/*
 * Eases the rig toward a point one unit before the target, measured along the line between them,
 * and then turns it.
 */
#include "game/camera/FollowCameraPro.h"

#include "game/util/Utility.h"

void FollowCameraPro::UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                                   float deltaTime) {
    PivotEase(pivot, followSpeed, deltaTime);
    if (target) {
        const engine::Vec3 toTarget = target->position() - camera.position();
        const float length = glm::length(toTarget);
        // Dividing by a length near zero would give huge or NaN values; a zero dir makes the
        // target itself the goal.
        dir = length > 1e-5f ? toTarget / length : engine::Vec3(0.0f);
        // With the rig at 0 and the target at 10 on one axis the goal is 9; from 9.5 it is also 9,
        // so a rig that is too close backs off.
        FollowEase(camera, target->position() - dir, followSpeed, deltaTime);
        Utility::FollowRotation(camera, *target, lookOffset, lookSpeed);
    }
    UpdateFOV(camera);
}
