/*
 * Easing steps for the rig and the field of view, shared by the camera states. Each ease covers a
 * fraction of the remaining way, rate times time, so movement slows as it nears its goal. The rig
 * helpers take the step length from the caller, while UpdateFOV reads the frame time itself.
 */
#include "game/camera/BaseCameraState.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/util/Utility.h"

float BaseCameraState::FrameTime() { return engine::World::current().time().deltaTime; }

void BaseCameraState::UpdateFOV(engine::Transform& camera) {
    // A camera from an earlier scene reads as none here and is looked up again.
    if (!cam) cam = camera.sceneObject().getComponentInChildren<engine::Camera>();
    engine::Camera* c = cam.get();
    if (!c) {
        engine::Log::once(engine::LogLevel::Warning,
                          "Camera state: no camera below \"" + camera.sceneObject().name() + "\"; field of view kept");
        return;
    }
    // Starting from the camera's own value, not the stored one, lets a state continue from
    // whatever another state left on the same camera.
    currentFOV = c->fieldOfView();
    const float goal = changeFOV ? targetFOV : deafultFOV;
    const float rate = changeFOV ? fOVChangeSpeed : defaultFOVChangeSpeed;
    // From 60 toward 90 at rate 0.25, a frame of 0.02 s covers 0.005 of the way and gives 60.15.
    // The clamp makes a very long frame land on the goal instead of passing it.
    currentFOV += (goal - currentFOV) * std::clamp(rate * FrameTime(), 0.0f, 1.0f);
    c->setFieldOfView(currentFOV);
}

void BaseCameraState::PivotEase(engine::Transform* pivot, float followSpeed, float deltaTime) const {
    if (!pivot) return;
    const engine::Vec3 local = pivot->localPosition();
    pivot->setLocalPosition(local + (posOffset - local) * std::clamp(followSpeed * deltaTime, 0.0f, 1.0f));
}

void BaseCameraState::FollowEase(engine::Transform& root, const engine::Vec3& goal, float followSpeed,
                                 float deltaTime) {
    const engine::Vec3 position = root.position();
    root.setPosition(position + (goal - position) * std::clamp(followSpeed * deltaTime, 0.0f, 1.0f));
}

void BaseCameraState::SlerpTo(engine::Transform& root, const engine::Quat& goal, float speed, float deltaTime) {
    root.setRotation(engine::math::slerp(root.rotation(), goal, speed * deltaTime));
}

void BaseCameraState::OrbitTurn(engine::Transform& root, float rotateSpeed, float angleLerpSpeed,
                                const engine::Vec3& rotateOffset, engine::Vec3& offsetLerping, float& xValue,
                                float deltaTime) {
    float x = root.localEulerAngles().x;
    // Only x is eased; y and z of rotateOffset reach the rotator unchanged.
    x += (rotateOffset.x - x) * std::clamp(angleLerpSpeed * deltaTime, 0.0f, 1.0f);
    xValue = x;
    offsetLerping = {x, rotateOffset.y, rotateOffset.z};
    Utility::ObjectRotator(root, rotateSpeed, Utility::Axis::Y, offsetLerping);
}
