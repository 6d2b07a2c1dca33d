#pragma once
// A camera-state data asset: how the target rig moves while one camera state lasts. Assets are shared and
// outlive scenes; the rendering camera they cache is a reference that reads as none once that camera is
// gone (a scene reload), and is then looked up again under the rig.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"

class BaseCameraState {
public:
    float deafultFOV = 60;  // used while changeFOV is false
    bool changeFOV = false;
    float targetFOV = 90;  // used while changeFOV is true
    float fOVChangeSpeed = 0.25f;       // easing rate toward targetFOV, per second
    float defaultFOVChangeSpeed = 1.0f;  // easing rate toward deafultFOV, per second
    engine::Ref<engine::Camera> cam;     // the rendering camera, found on first use
    float currentFOV = 0;                // last field of view set

    BaseCameraState() = default;
    BaseCameraState(const BaseCameraState&) = default;
    BaseCameraState& operator=(const BaseCameraState&) = default;
    virtual ~BaseCameraState() = default;

    // Moves the rig once. `target` may be none; `camera` is the rig root, `pivot` the child carrying the
    // camera offset (may be none), `deltaTime` the step length in seconds.
    virtual void UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                              float deltaTime) = 0;
    // Editor drawing; nothing to draw here.
    virtual void DrawGizmos(engine::Transform& camera) {}
    // Eases the camera's field of view toward the goal of this state, by the frame's time.
    virtual void UpdateFOV(engine::Transform& camera);

    const engine::Vec3& PosOffset() const { return posOffset; }
    void PosOffset(const engine::Vec3& value) { posOffset = value; }
    const engine::Vec3& LookOffset() const { return lookOffset; }
    void LookOffset(const engine::Vec3& value) { lookOffset = value; }

protected:
    // The frame's scaled time, also inside a physics step.
    static float FrameTime();
    // pivot local position += (posOffset - local position) x clamp(followSpeed x deltaTime, 0, 1).
    void PivotEase(engine::Transform* pivot, float followSpeed, float deltaTime) const;
    // root position += (goal - root position) x clamp(followSpeed x deltaTime, 0, 1).
    static void FollowEase(engine::Transform& root, const engine::Vec3& goal, float followSpeed, float deltaTime);
    // root rotation slerped toward `goal` by clamp(speed x deltaTime, 0, 1).
    static void SlerpTo(engine::Transform& root, const engine::Quat& goal, float speed, float deltaTime);
    // The turn about the vertical axis shared by the rotator states; writes xValue and offsetLerping.
    static void OrbitTurn(engine::Transform& root, float rotateSpeed, float angleLerpSpeed,
                          const engine::Vec3& rotateOffset, engine::Vec3& offsetLerping, float& xValue,
                          float deltaTime);

    engine::Vec3 posOffset{0, 0, 0};   // local position the pivot eases to
    engine::Vec3 lookOffset{0, 0, 0};  // look angles or look offset, degrees
};
