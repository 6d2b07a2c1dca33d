#pragma once
// Follows the target and takes on its rotation.
#include "game/camera/BaseCameraState.h"

class FollowCameraRotation : public BaseCameraState {
public:
    float followSpeed = 4;
    float lookSpeed = 10;

    void UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                      float deltaTime) override;
};
