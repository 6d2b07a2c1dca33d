#pragma once
// Stays where it is and circles about the vertical axis, its tilt easing to rotateOffset.x.
#include "game/camera/BaseCameraState.h"

class RotatorCamera : public BaseCameraState {
public:
    float rotateSpeed = 1;  // degrees per second about the vertical axis
    float angleLerpSpeed = 10;
    engine::Vec3 rotateOffset{0, 0, 0};
    engine::Vec3 offsetLerping{0, 0, 0};
    float xValue = 0;

    void UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                      float deltaTime) override;
};
