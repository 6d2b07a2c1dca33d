/*
 * Turns the rig in place and updates the field of view, using neither the target nor the pivot.
 */
#include "game/camera/RotatorCamera.h"

void RotatorCamera::UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                                 float deltaTime) {
    OrbitTurn(camera, rotateSpeed, angleLerpSpeed, rotateOffset, offsetLerping, xValue, deltaTime);
    UpdateFOV(camera);
}
