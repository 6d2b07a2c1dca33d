#pragma once
// The target rig's root: follows a target found by tag, moved once per update by the camera-state asset of
// the current camera state. Entry k of cameraStates serves the camera state numbered k.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/camera/BaseCameraState.h"
#include "game/camera/CameraState.h"
#include "game/camera/CameraStateInfo.h"

class SmoothCamera : public engine::Behaviour<SmoothCamera> {
public:
    // When the rig moves: every frame, every physics step, or after every frame.
    enum class UpdateType : int { Update = 0, FixedUpdate = 1, LateUpdate = 2 };

    UpdateType updateType = UpdateType::LateUpdate;
    engine::Ref<engine::Transform> pivot;  // child of the root whose local position carries the offset
    bool autoFindPlayer = true;
    std::string targetTag;
    engine::Ref<engine::Transform> target;
    std::vector<CameraStateInfo> cameraStates;
    std::shared_ptr<BaseCameraState> cameraState;  // the active asset

    SmoothCamera() = default;
    // A copy starts unsubscribed; it subscribes on its own first frame.
    SmoothCamera(const SmoothCamera& other);

    // Subscribes to the camera state, finds the target by tag when asked to, and takes entry 0.
    void start() override;
    void onDestroy() override;
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void remapRefs(const engine::CloneMap& map) override;

    void OnStateChange(::CameraState camState);

private:
    void Step(float deltaTime);

    engine::ListenerId subscription_ = 0;
};
