#pragma once
// Follows the target but stops one unit short of it, and takes on the target's rotation turned by the
// look angles.
#include "game/camera/BaseCameraState.h"

class FollowCameraPro : public BaseCameraState {
public:
    float followSpeed = 4;
    float lookSpeed = 10;
    engine::Vec3 dir{0, 0, 0};  // unit vector from the rig to the target at the last update; zero when on it

    void UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                      float deltaTime) override;
};
