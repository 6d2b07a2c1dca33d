/*
 * Eases the rig's position to the target, if there is one; the turn to the look angles goes on
 * without it.
 */
#include "game/camera/SimpleFollow.h"

void SimpleFollow::UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                                float deltaTime) {
    PivotEase(pivot, followSpeed, deltaTime);
    if (target) FollowEase(camera, target->position(), followSpeed, deltaTime);
    SlerpTo(camera, engine::math::fromEuler(lookOffset), lookSpeed, deltaTime);
    UpdateFOV(camera);
}
