#pragma once
// Follows the target while the rig circles about the vertical axis, its tilt easing to rotateOffset.x.
#include "game/camera/BaseCameraState.h"

class FollowRotatorCamera : public BaseCameraState {
public:
    float followSpeed = 4;
    float rotateSpeed = 1;  // degrees per second about the vertical axis
    float angleLerpSpeed = 10;
    engine::Vec3 rotateOffset{0, 0, 0};
    engine::Vec3 offsetLerping{0, 0, 0};  // the angles handed to the turn at the last update
    float xValue = 0;                     // the tilt reached at the last update

    void UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                      float deltaTime) override;
};
