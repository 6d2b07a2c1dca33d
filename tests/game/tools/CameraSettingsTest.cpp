// The camera page: it shows the values as they stand (and again when they change while it is open),
// each slider writes the record and the live camera (free rig) or only the camera-state asset (target rig)
// through the camera-setting action, the camera reset restores the defaults, and the camera manager puts
// the saved values onto the camera after a restart.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "content/ui/TuningPanelBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraManager.h"
#include "game/camera/SimpleFollow.h"
#include "game/camera/SmoothCamera.h"
#include "game/data/ActionDispatcher.h"
#include "game/tools/CameraSettings.h"
#include "tests/game/tools/TuningTestScene.h"

using namespace tuningtest;

namespace {

// The tuning panel scene with a camera manager and both rigs built before the panel, as the restaurant
// does; the panel's builder connects its camera page to them.
class CameraPageTest : public ::testing::Test {
protected:
    // Nothing else in the fixture is usable before this call: until then scene, manager and follow
    // are null. The rigs go in through the addToScene hook rather than after construction, because
    // the page looks for them while the panel is being connected. The hook captures this, so it
    // must not outlive the fixture.
    void build(CameraManager::CameraTypes type) {
        TuningSceneOptions options;
        options.addToScene = [this, type](engine::World& w) { addRigs(w, type); };
        scene = std::make_unique<TuningScene>(std::move(options));
    }
    // Builds both rigs whatever the type is; the type only sets which one the manager treats as
    // current. Running it again for a reloaded scene points manager and follow at the new
    // components, so a test may go on using them after a restart.
    void addRigs(engine::World& w, CameraManager::CameraTypes type) {
        engine::SceneObject& managerObject = w.createObject("CameraManager");
        manager = &managerObject.addComponent<CameraManager>();
        manager->CameraType = type;
        engine::SceneObject& freeRoot = w.createObject("FreeCamera");
        follow = &w.createObject("Main Camera", &freeRoot.transform()).addComponent<CameraFollow>();
        follow->PositionOffset = {0, 22, -14};
        follow->Angles = {55, 0, 0};
        engine::SceneObject& targetRoot = w.createObject("TargetCamera");
        auto& smooth = targetRoot.addComponent<SmoothCamera>();
        // The offsets are written on the first build only, so a later build keeps whatever a test
        // has put into the state since.
        if (!running) {
            // Assets outlive scenes: every build shares the one running state.
            running = std::make_shared<SimpleFollow>();
            running->PosOffset({0, 12, -9});
            running->LookOffset({0, 0, 2});
        }
        // The state goes into index 1 and slot 0 keeps its default contents. The connecting test
        // expects this very state as the page's DefaultCameraState.
        smooth.cameraStates.resize(2);
        smooth.cameraStates[1].cameraState = running;
        manager->FreeCamera = &freeRoot;
        manager->TargetCamera = &targetRoot;
    }
    CameraSettings& page() { return *scene->panel().CameraSettings.get(); }
    SliderBinder& binder(const char* name) { return *scene->findAny(name)->getComponent<SliderBinder>(); }
    engine::Slider& slider(const char* name) { return scene->slider(name); }
    SettingsData& settings() { return scene->record().Settings; }

    std::unique_ptr<TuningScene> scene;
    // Non-owning: the component belongs to the world inside scene, and addRigs sets the pointer
    // anew on each build.
    CameraManager* manager = nullptr;
    CameraFollow* follow = nullptr;
    std::shared_ptr<SimpleFollow> running;
};

// The order is position x, y, z and then rotation x, y, z. The first test pairs these names by
// index with its array of live values, so both must be reordered together.
constexpr std::array<const char*, 6> kSliders = {"CameraPosX", "CameraPosY", "CameraPosZ",
                                                 "CameraRotX", "CameraRotY", "CameraRotZ"};

}  // namespace

TEST_F(CameraPageTest, ConnectingStartsEachSliderAtTheLiveCamera) {
    build(CameraManager::CameraTypes::FREE_CAMERA);
    scene->settle();
    EXPECT_EQ(page().CameraFollow.get(), follow);
    EXPECT_EQ(page().DefaultCameraState, running);
    const std::array<float, 6> live = {0, 22, -14, 55, 0, 0};
    for (std::size_t i = 0; i < kSliders.size(); ++i) {
        SCOPED_TRACE(kSliders[i]);
        EXPECT_EQ(slider(kSliders[i]).value(), live[i]);
    }
}

TEST_F(CameraPageTest, FreeRigPageShowsTheSavedValuesAndChangesNothing) {
    build(CameraManager::CameraTypes::FREE_CAMERA);
    scene->settle();
    settings().FreeCameraPositionOffset = {1, 20, -12};
    settings().FreeCameraAngles = {50, 5, 7};
    const SettingsData before = settings();

    page().SetCameraValues();

    EXPECT_EQ(slider("CameraPosX").value(), 1.f);
    EXPECT_EQ(slider("CameraRotY").value(), 5.f);
    EXPECT_EQ(binder("CameraPosY").valueText->text(), "20.00");
    EXPECT_EQ(slider("CameraRotZ").value(), 0.f);  // the z angle is not shown
    EXPECT_EQ(follow->PositionOffset, engine::Vec3(0, 22, -14)) << "showing is no change";
    EXPECT_EQ(settings().FreeCameraAngles.Z, before.FreeCameraAngles.Z);
    EXPECT_EQ(running->PosOffset(), engine::Vec3(0, 12, -9));  // the target rig is untouched
}

// A change made elsewhere (a script's act) shows on the open page from the next frame.
TEST_F(CameraPageTest, AnOpenPageFollowsAChangeMadeElsewhere) {
    build(CameraManager::CameraTypes::FREE_CAMERA);
    scene->settle();
    scene->panel().OnSettingsButtonClicked();
    scene->panel().OnCameraSettingsButtonClicked();
    scene->step();
    ASSERT_TRUE(ActionDispatcher::Of(scene->world).Execute("camera-setting", {"position", "y", "17"}).ok());
    EXPECT_EQ(follow->PositionOffset.y, 17.f);
    scene->step();
    EXPECT_EQ(slider("CameraPosY").value(), 17.f);
    EXPECT_EQ(binder("CameraPosY").valueText->text(), "17.00");
}

TEST_F(CameraPageTest, FreeRigEachSliderWritesTheRecordAndTheCamera) {
    build(CameraManager::CameraTypes::FREE_CAMERA);
    scene->settle();
    struct Case {
        const char* slider;
        float value;
        float* recordField;
        float* cameraField;
    };
    SettingsData& s = settings();
    // Each value differs from the slider's starting one (30 against 22, -20 against -14, 60
    // against 55), so a check can't pass on an old value. The pointers lead into the live record
    // and camera, so neither may be replaced while the table is in use.
    const std::array<Case, 6> cases{{
        {"CameraPosX", 3, &s.FreeCameraPositionOffset.X, &follow->PositionOffset.x},
        {"CameraPosY", 30, &s.FreeCameraPositionOffset.Y, &follow->PositionOffset.y},
        {"CameraPosZ", -20, &s.FreeCameraPositionOffset.Z, &follow->PositionOffset.z},
        {"CameraRotX", 60, &s.FreeCameraAngles.X, &follow->Angles.x},
        {"CameraRotY", 15, &s.FreeCameraAngles.Y, &follow->Angles.y},
        {"CameraRotZ", -8, &s.FreeCameraAngles.Z, &follow->Angles.z},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        slider(c.slider).setValue(c.value);
        EXPECT_EQ(*c.recordField, c.value);
        EXPECT_EQ(*c.cameraField, c.value);
    }
    // The defaults stay where they were.
    EXPECT_EQ(s.FreeCameraPositionOffsetDefault.Y, 22.f);
    EXPECT_EQ(s.FreeCameraAnglesDefault.X, 55.f);
}

TEST_F(CameraPageTest, FreeRigResetRestoresOffsetAndXYAnglesButKeepsTheZAngle) {
    build(CameraManager::CameraTypes::FREE_CAMERA);
    scene->settle();
    // 9 equals none of the defaults, so each field shows whether the reset reached it. Moving the
    // sliders also puts 9 into the record and the camera.
    for (const char* name : kSliders) slider(name).setValue(9);
    const std::string zShown = binder("CameraRotZ").valueText->text();

    scene->panel().OnCameraSettingsResetButtonClicked();

    const SettingsData& s = settings();
    EXPECT_EQ(s.FreeCameraPositionOffset.X, 0.f);
    EXPECT_EQ(s.FreeCameraPositionOffset.Y, 22.f);
    EXPECT_EQ(s.FreeCameraPositionOffset.Z, -14.f);
    EXPECT_EQ(s.FreeCameraAngles.X, 55.f);
    EXPECT_EQ(s.FreeCameraAngles.Y, 0.f);
    // The z angle keeps its 9 in the record, the camera, the slider and the label alike, while x
    // and y go back to 55 and 0.
    EXPECT_EQ(s.FreeCameraAngles.Z, 9.f);
    EXPECT_EQ(follow->PositionOffset, engine::Vec3(0, 22, -14));
    EXPECT_EQ(follow->Angles, engine::Vec3(55, 0, 9));
    EXPECT_EQ(binder("CameraRotZ").valueText->text(), zShown);
    EXPECT_EQ(slider("CameraRotZ").value(), 9.f);
}

TEST_F(CameraPageTest, TargetRigSlidersWriteOnlyTheCameraStateAsset) {
    build(CameraManager::CameraTypes::TARGET_CAMERA);
    scene->settle();
    // A copy, not a reference: the later checks need the record as it was before the sliders
    // moved.
    const SettingsData before = settings();
    slider("CameraPosX").setValue(2);
    slider("CameraPosY").setValue(14);
    slider("CameraPosZ").setValue(-7);
    slider("CameraRotX").setValue(1);
    slider("CameraRotY").setValue(3);
    slider("CameraRotZ").setValue(4);
    // With the target rig the same six sliders have another meaning: the position ones drive
    // PosOffset and the rotation ones drive LookOffset.
    EXPECT_EQ(running->PosOffset(), engine::Vec3(2, 14, -7));
    EXPECT_EQ(running->LookOffset(), engine::Vec3(1, 3, 4));
    EXPECT_EQ(follow->PositionOffset, engine::Vec3(0, 22, -14));
    EXPECT_EQ(settings().FreeCameraPositionOffset.Y, before.FreeCameraPositionOffset.Y);
    EXPECT_EQ(settings().TargetCameraPosOffset.Y, before.TargetCameraPosOffset.Y);
    EXPECT_EQ(settings().FreeCameraAngles.X, before.FreeCameraAngles.X);
}

TEST_F(CameraPageTest, TargetRigResetTakesTheRecordsDefaultsAndLoadsThemOntoTheSliders) {
    build(CameraManager::CameraTypes::TARGET_CAMERA);
    scene->settle();
    // Set on the asset directly, past the sliders, so that the reset has something to undo.
    running->PosOffset({5, 5, 5});
    running->LookOffset({6, 6, 6});
    settings().TargetCameraPosOffset = {1, 1, 1};  // the current twins are not what a reset restores

    scene->panel().OnCameraSettingsResetButtonClicked();

    // The reset gives (0, 12, -9) and not the (1, 1, 1) put into the record's current offset,
    // which shows that it reads the separate default fields.
    EXPECT_EQ(running->PosOffset(), engine::Vec3(0, 12, -9));
    EXPECT_EQ(running->LookOffset(), engine::Vec3(0, 0, 2));
    EXPECT_EQ(slider("CameraPosY").value(), 12.f);
    EXPECT_EQ(slider("CameraPosZ").value(), -9.f);
}

TEST_F(CameraPageTest, AfterARestartTheCameraManagersFirstFrameLoadsTheSavedValuesIntoTheCamera) {
    build(CameraManager::CameraTypes::FREE_CAMERA);
    scene->settle();
    settings().FreeCameraPositionOffset = {4, 18, -10};
    settings().FreeCameraAngles = {40, 10, 0};
    ASSERT_TRUE(SaveLoadController::Instance->SaveGameData());
    GlobalVariables::GameData.reset();  // the next scene reads the file, not the record in memory

    scene->world.loadScene(1);
    scene->step();  // the reload
    EXPECT_EQ(follow->PositionOffset, engine::Vec3(0, 22, -14));  // the new rig, as authored
    scene->step();  // first frames: the record is loaded, then the camera manager applies it
    EXPECT_EQ(follow->PositionOffset, engine::Vec3(4, 18, -10));
    EXPECT_EQ(follow->Angles, engine::Vec3(40, 10, 0));
}
