/*
 * Finds or makes the scene's directional light and wires it, with four of the engine's pipeline
 * assets, into the quality components on one QualityManager object.
 */
#include "content/restaurant/QualityTiers.h"

#include "content/common/ContentOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Lights.h"
#include "engine/render/QualitySettings.h"
#include "game/services/QualitySettingsAndroid.h"
#include "game/services/QualitySettingsGeneral.h"
#include "game/services/QualitySettingsIos.h"

namespace content {

void BuildQualityTiers(engine::World& world) {
    // A light that is already there is used as it stands, angle included.
    engine::DirectionalLight* light = world.findObjectOfType<engine::DirectionalLight>(true);
    if (!light) {
        // Sunlight from above and behind the camera's side, so the tables cast short shadows on the floor.
        engine::SceneObject& sun = world.createObject("Directional Light");
        sun.transform().setEulerAngles({50, -30, 0});
        light = &sun.addComponent<engine::DirectionalLight>();
    }
    engine::QualitySettings& quality = world.subsystem<engine::QualitySettings>();

    engine::SceneObject& manager = world.createObject("QualityManager");
    auto& general = manager.addComponent<QualitySettingsGeneral>();
    general.directionalLight = light;
    // The index rises from the lowest tier to the highest, and the pointers refer to the
    // subsystem's own assets, not to copies.
    general.VeryLowRenderPipelineAsset = &quality.pipelineAsset(0);
    general.LowRenderPipelineAsset = &quality.pipelineAsset(1);
    general.MediumRenderPipelineAsset = &quality.pipelineAsset(2);
    general.HighRenderPipelineAsset = &quality.pipelineAsset(3);
    // Both platform components are added whatever the device; only the Android one is given the
    // forced quality here.
    manager.addComponent<QualitySettingsAndroid>().forcedQuality = CurrentContentOptions().quality;
    manager.addComponent<QualitySettingsIos>();
}

}  // namespace content
