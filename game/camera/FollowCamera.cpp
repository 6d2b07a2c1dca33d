/*
 * Eases the pivot, then moves the rig before turning it toward the target; with no target only the
 * pivot and the field of view are updated.
 */
#include "game/camera/FollowCamera.h"

#include "game/util/Utility.h"

void FollowCamera::UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                                float deltaTime) {
    PivotEase(pivot, followSpeed, deltaTime);
    if (target) {
        FollowEase(camera, target->position(), followSpeed, deltaTime);
        Utility::LookAt(camera, *target, lookOffset, lookSpeed, Utility::Axis::Y);
    }
    UpdateFOV(camera);
}
