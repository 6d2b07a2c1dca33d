// The first record of the restaurant: the camera values of the rigs the scene holds, the authored ones
// (data/cameras.json) for any rig that is missing.
#include <gtest/gtest.h>

#include <memory>

#include "content/restaurant/FreshRecord.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraParentController.h"
#include "game/camera/SimpleFollow.h"
#include "game/data/GameData.h"
#include "tests/game/data/saveload/SaveFileTestSupport.h"

namespace {

// Checks that a fresh record is put together rig by rig: values come from the rigs passed in, and
// the authored record fills in for each one that is null. The first two tests compare whole
// records through savetest::SameFields, while the last calls one factory before and after a rig's
// object is destroyed. V converts saved vectors for the expected record.
engine::Vec3 V(const Vector3DataType& v) { return {v.X, v.Y, v.Z}; }

TEST(FreshRecord, APartlySetRigTakesTheRestFromTheAuthoredValues) {
    engine::World world;
    auto& follow = world.createObject("FreeCamera").addComponent<CameraFollow>();
    follow.PositionOffset = {3, 30, -3};
    follow.Angles = {60, 10, 0};
    follow.Speed = 9;
    const std::shared_ptr<GameData> made = content::FreshRecord::FromRigs(nullptr, &follow, nullptr);

    const std::shared_ptr<GameData> authored = content::FreshRecord::Make();
    const SettingsData& a = authored->Settings;
    // Only the free camera's offset, angles and speed (9) come from the rig; both move factors and
    // the four target camera values stay authored because those rigs were passed as null.
    const GameData expected(a.FreeCameraCameraMoveFactor, a.FreeCameraMoveFactor, {3, 30, -3}, {60, 10, 0}, 9,
                            V(a.TargetCameraPosOffset), V(a.TargetCameraLookOffset), a.TargetCameraFollowSpeed,
                            a.TargetCameraLookSpeed);
    EXPECT_TRUE(savetest::SameFields(expected, *made));
}

TEST(FreshRecord, WithoutRigsItIsTheAuthoredRecord) {
    engine::World world;
    EXPECT_TRUE(savetest::SameFields(*content::FreshRecord::Make(), *content::FreshRecord::FromRigs(nullptr, nullptr, nullptr)));
}

// The factory reads the rigs when it is called; a rig destroyed by then counts as missing.
TEST(FreshRecord, TheFactoryReadsTheRigsWhenCalled) {
    engine::World world;
    engine::SceneObject& rig = world.createObject("FreeCameraRig");
    auto& parent = rig.addComponent<CameraParentController>();
    parent.CameraMoveFactor = 0.5f;
    engine::SceneObject& camera = world.createObject("FreeCamera", &rig.transform());
    auto& follow = camera.addComponent<CameraFollow>();
    auto running = std::make_shared<SimpleFollow>();
    running->followSpeed = 7;
    const auto factory = content::FreshRecord::FactoryOf(parent, follow, running);
    // Set after the factory is made, so reading 11 below proves that the speed was not copied when
    // FactoryOf ran.
    follow.Speed = 11;
    EXPECT_FLOAT_EQ(factory()->Settings.FreeCameraSpeed, 11);
    EXPECT_FLOAT_EQ(factory()->Settings.TargetCameraFollowSpeed, 7);
    world.destroy(camera);
    world.step(1.0f / 60);
    // The speed falls back from 11 to the authored value, while the parent rig, whose object was
    // not destroyed, still supplies 0.5.
    EXPECT_FLOAT_EQ(factory()->Settings.FreeCameraSpeed, content::FreshRecord::Make()->Settings.FreeCameraSpeed);
    EXPECT_FLOAT_EQ(factory()->Settings.FreeCameraCameraMoveFactor, 0.5f);
}

}  // namespace
