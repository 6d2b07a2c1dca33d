/*
 * Builds a goal that mixes target and rig coordinates by axis, eases toward it, then turns the
 * rig.
 */
#include "game/camera/FollowCameraProAxis.h"

void FollowCameraProAxis::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                       engine::Transform* pivot, float deltaTime) {
    PivotEase(pivot, followSpeed, deltaTime);
    if (target) {
        const engine::Vec3 own = camera.position();
        const engine::Vec3 aim = target->position();
        // An axis left out gets the rig's own coordinate, so there is no distance to cover on it:
        // mask 5 (X and Z) keeps the height.
        const engine::Vec3 goal{Follows(AxisMask::X) ? aim.x : own.x, Follows(AxisMask::Y) ? aim.y : own.y,
                                Follows(AxisMask::Z) ? aim.z : own.z};
        FollowEase(camera, goal, followSpeed, deltaTime);
    }
    // Outside the target check, so the rig still turns to its look angles when there is no target.
    SlerpTo(camera, engine::math::fromEuler(lookOffset), lookSpeed, deltaTime);
    UpdateFOV(camera);
}
