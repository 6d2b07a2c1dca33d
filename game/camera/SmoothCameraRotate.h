#pragma once
// Chases the target from behind at a set distance and height, turning by the shorter arc, and looks at it.
// It works by the frame's time and leaves the pivot and the field of view alone.
#include "game/camera/BaseCameraState.h"

class SmoothCameraRotate : public BaseCameraState {
public:
    float distance = 10;
    float height = 5;
    float heightDamping = 2;
    float rotationDamping = 3;

    void UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                      float deltaTime) override;
};
