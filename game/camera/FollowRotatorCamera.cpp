/*
 * Combines target following with the orbit turn; the turn does not depend on the target, so the
 * rig keeps circling when there is none.
 */
#include "game/camera/FollowRotatorCamera.h"

void FollowRotatorCamera::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                       engine::Transform* pivot, float deltaTime) {
    PivotEase(pivot, followSpeed, deltaTime);
    if (target) FollowEase(camera, target->position(), followSpeed, deltaTime);
    OrbitTurn(camera, rotateSpeed, angleLerpSpeed, rotateOffset, offsetLerping, xValue, deltaTime);
    UpdateFOV(camera);
}
