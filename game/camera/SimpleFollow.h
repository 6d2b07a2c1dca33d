#pragma once
// Follows the target and turns the rig toward the fixed look angles (the running state of the game's rig).
#include "game/camera/BaseCameraState.h"

class SimpleFollow : public BaseCameraState {
public:
    float followSpeed = 4;
    float lookSpeed = 10;

    void UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                      float deltaTime) override;
};
