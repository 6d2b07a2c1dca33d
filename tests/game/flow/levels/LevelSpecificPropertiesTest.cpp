/*
 * Checks that placing a level passes its zoom limits to the camera, but only when a camera manager
 * exists, it is set to the free camera and the level carries a properties asset. The template is
 * changed before the first step, because that frame places the level and applies the range. Each
 * case then reads the limits and the current distance from the camera.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/camera/CameraFollow.h"
#include "game/camera/CameraManager.h"
#include "game/flow/LevelSpecificProperties.h"
#include "tests/game/flow/levels/LevelTestScene.h"

using leveltest::GlobalsGuard;
using leveltest::LevelScene;
using leveltest::LevelSceneOptions;

namespace {

enum class Rig { Free, Target, NoManager };

struct ZoomCase {
    std::string label;
    Rig rig;
    bool withProperties;
    // The values 0 and 20, with a current distance of 0, are the camera's own and mean that the
    // level changed nothing.
    float expectedMin;
    float expectedMax;
    float expectedCurrent;
};

}  // namespace

TEST(LevelSpecificPropertiesTest, ThePlacedLevelSetsTheFreeCamerasZoomRange) {
    const std::vector<ZoomCase> cases{
        // Largest first, then smallest: the camera starts fully zoomed out at the level's largest distance.
        {"free camera", Rig::Free, true, 8, 30, 30},
        {"target camera", Rig::Target, true, 0, 20, 0},
        {"no camera manager", Rig::NoManager, true, 0, 20, 0},
        {"level without properties", Rig::Free, false, 0, 20, 0},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.label);
        GlobalsGuard guard;
        LevelSceneOptions options;
        options.levels = {"Park"};
        options.addToScene = [rig = c.rig](engine::World& w) {
            w.createObject("Camera").addComponent<CameraFollow>();
            // The camera exists even without a manager, so its untouched values can still be read.
            if (rig == Rig::NoManager) return;
            CameraManager& cameras = w.createObject("CameraManager").addComponent<CameraManager>();
            cameras.CameraType =
                rig == Rig::Free ? CameraManager::CameraTypes::FREE_CAMERA : CameraManager::CameraTypes::TARGET_CAMERA;
        };
        LevelScene scene(options);
        engine::SceneObject* tmpl = scene.world.resources().loadTemplate("Levels/Level-Park");
        ASSERT_NE(tmpl, nullptr);
        // The component is added in all cases. A level without properties is one whose component
        // has no asset, which placing must accept.
        auto& properties = tmpl->addComponent<LevelSpecificProperties>();
        if (c.withProperties) {
            properties.Properties = std::make_shared<LevelSpecificPropertiesScriptable>();
            properties.Properties->CameraZoomMinValue = 8;
            properties.Properties->CameraZoomMaxValue = 30;
        }
        scene.step();
        ASSERT_NE(scene.levels().CurrentLevel(), nullptr);
        const CameraFollow* follow = scene.world.findObjectOfType<CameraFollow>();
        ASSERT_NE(follow, nullptr);
        EXPECT_FLOAT_EQ(follow->ZoomMinValue(), c.expectedMin);
        EXPECT_FLOAT_EQ(follow->ZoomMaxValue(), c.expectedMax);
        EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), c.expectedCurrent);
    }
}
