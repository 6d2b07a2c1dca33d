#pragma once
// A target rig in a bare world: root with SmoothCamera, pivot below it, rendering camera below the pivot,
// and a tagged target. Every camera state gets its own asset, built by the test.
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/camera/BaseCameraState.h"
#include "game/camera/CameraState.h"
#include "game/camera/SmoothCamera.h"

namespace cameratest {

struct TargetRigWorld {
    static constexpr float kFrame = 1.0f / 60;

    engine::World world;
    engine::SceneObject* root = nullptr;
    engine::SceneObject* pivot = nullptr;
    engine::Camera* camera = nullptr;
    engine::SceneObject* target = nullptr;
    SmoothCamera* rig = nullptr;

    // Entries in camera-state order; the rig starts on its first frame (after this constructor's step).
    explicit TargetRigWorld(std::vector<std::shared_ptr<BaseCameraState>> states,
                            SmoothCamera::UpdateType updateType = SmoothCamera::UpdateType::Update) {
        target = &world.createObject("Player");
        target->setTag("Player");
        target->transform().setPosition({10, 0, 20});

        root = &world.createObject("TargetCamera");
        pivot = &world.createObject("Pivot", &root->transform());
        engine::SceneObject& cam = world.createObject("Main Camera", &pivot->transform());
        cam.setTag("MainCamera");
        cam.transform().setLocalEulerAngles({50, 0, 0});
        camera = &cam.addComponent<engine::Camera>();

        rig = &root->addComponent<SmoothCamera>();
        rig->updateType = updateType;
        rig->pivot = &pivot->transform();
        rig->targetTag = "Player";
        for (std::size_t i = 0; i < states.size(); ++i)
            rig->cameraStates.push_back({states[i], static_cast<CameraState>(i)});
        world.step(kFrame);  // first frame: the rig subscribes, finds its target and makes its first move
    }

    void step(float dt = kFrame) { world.step(dt); }
    engine::Transform& rootT() { return root->transform(); }
};

}  // namespace cameratest
