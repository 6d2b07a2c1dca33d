#pragma once
// Follows the target and turns the rig to face it about the vertical axis, turned further by the look angles.
#include "game/camera/BaseCameraState.h"

class FollowCamera : public BaseCameraState {
public:
    float followSpeed = 4;
    float lookSpeed = 10;

    void UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                      float deltaTime) override;
};
