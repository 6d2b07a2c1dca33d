/*
 * Eases the rig's position and then its rotation to the target's; without a target both stay,
 * while the pivot and the field of view still update.
 */
#include "game/camera/FollowCameraRotation.h"

void FollowCameraRotation::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                        engine::Transform* pivot, float deltaTime) {
    PivotEase(pivot, followSpeed, deltaTime);
    if (target) {
        FollowEase(camera, target->position(), followSpeed, deltaTime);
        SlerpTo(camera, target->rotation(), lookSpeed, deltaTime);
    }
    UpdateFOV(camera);
}
