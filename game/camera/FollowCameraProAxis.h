#pragma once
// Follows the target only along the chosen axes, keeping the rig's own coordinate on the others, and turns
// toward the fixed look angles.
#include "game/camera/BaseCameraState.h"

class FollowCameraProAxis : public BaseCameraState {
public:
    enum class AxisMask : int { X = 1, Y = 2, Z = 4 };

    AxisMask _axis = static_cast<AxisMask>(7);  // any combination of the three
    float followSpeed = 4;
    float lookSpeed = 10;

    void UpdateCamera(engine::Transform* target, engine::Transform& camera, engine::Transform* pivot,
                      float deltaTime) override;
    bool Follows(AxisMask axis) const { return (static_cast<int>(_axis) & static_cast<int>(axis)) != 0; }
};

constexpr FollowCameraProAxis::AxisMask operator|(FollowCameraProAxis::AxisMask a, FollowCameraProAxis::AxisMask b) {
    return static_cast<FollowCameraProAxis::AxisMask>(static_cast<int>(a) | static_cast<int>(b));
}
