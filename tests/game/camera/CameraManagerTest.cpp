/*
 * Checks how CameraManager turns game states into camera states, whom it tells, and which of the
 * two rigs it switches on. Each case builds its own FreeRigWorld, brings it to a starting state
 * and only then begins to listen, so just the change under test is recorded. The listener list
 * belongs to the class and not to one manager, which is why a listener has to be removed again
 * before the next case.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/game/camera/FreeRigWorld.h"

using cameratest::FreeRigWorld;

namespace {

// Records every camera-state announcement while it lives.
struct Announcements {
    std::vector<CameraState> seen;
    // Declared after seen, so the vector exists before the listener that writes to it is
    // registered.
    engine::ListenerId id = CameraManager::OnCameraStateChange.add([this](CameraState s) { seen.push_back(s); });
    // The listener holds this object's address and must be gone before the object is.
    ~Announcements() { CameraManager::OnCameraStateChange.remove(id); }
};

}  // namespace

TEST(CameraManagerTest, GameStatesSetCameraStates) {
    struct Case {
        GameStates from;
        GameStates to;
        std::optional<CameraState> expected;  // none: left as it was, nothing announced
    };
    // Pause and settings keep the camera state that was there, whatever it was. Entering PLAYING
    // from PLAYING still sets and announces Running.
    const std::vector<Case> cases{
        {GameStates::PLAYING, GameStates::MAIN_MENU, CameraState::MainMenu},
        {GameStates::MAIN_MENU, GameStates::PLAYING, CameraState::Running},
        {GameStates::PLAYING, GameStates::FINAL_MOMENTUM, CameraState::FinalMomentum},
        {GameStates::PLAYING, GameStates::LEVEL_COMPLETE, CameraState::Complete},
        {GameStates::PLAYING, GameStates::LEVEL_FAIL, CameraState::Fail},
        {GameStates::PLAYING, GameStates::PAUSE, std::nullopt},
        {GameStates::PLAYING, GameStates::SETTINGS, std::nullopt},
        {GameStates::LEVEL_FAIL, GameStates::PAUSE, std::nullopt},
        {GameStates::PLAYING, GameStates::PLAYING, CameraState::Running},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.from) + " -> " + ToString(c.to));
        FreeRigWorld w;
        // Set before listening starts, so its own announcement isn't counted.
        w.states.ChangeGameState(c.from);
        const CameraState before = w.manager->CameraState();
        Announcements heard;
        w.states.ChangeGameState(c.to);
        if (c.expected) {
            EXPECT_EQ(w.manager->CameraState(), *c.expected);
            // Exactly one announcement: a state sent twice would fail here too.
            EXPECT_EQ(heard.seen, std::vector<CameraState>{*c.expected});
        } else {
            EXPECT_EQ(w.manager->CameraState(), before);
            EXPECT_TRUE(heard.seen.empty());
        }
    }
}

TEST(CameraManagerTest, StartsInTheMainMenuStateAndAnnouncesEverySet) {
    FreeRigWorld w;
    EXPECT_EQ(w.manager->CameraState(), CameraState::MainMenu);
    Announcements heard;
    // The manager already holds MainMenu, yet both calls are announced. A set isn't filtered by
    // whether the value changes.
    w.manager->CameraState(CameraState::MainMenu);
    w.manager->CameraState(CameraState::MainMenu);
    w.manager->CameraState(CameraState::PlayerZoomed);
    EXPECT_EQ(heard.seen, (std::vector<CameraState>{CameraState::MainMenu, CameraState::MainMenu,
                                                    CameraState::PlayerZoomed}));
    // With nobody listening the set still stores the value.
    CameraManager::OnCameraStateChange.remove(heard.id);
    w.manager->CameraState(CameraState::Fail);
    EXPECT_EQ(w.manager->CameraState(), CameraState::Fail);
}

TEST(CameraManagerTest, InstanceIsTheLatestManagerAndReadsNoneOnceDestroyed) {
    FreeRigWorld w;
    EXPECT_EQ(CameraManager::Instance.get(), w.manager);
    EXPECT_EQ(w.manager->FreeCameraScript(), w.rig) << "found on the first frame";
    w.world.destroy(w.manager->sceneObject());
    // The instance is read after a frame has followed the destroy call.
    w.step();
    EXPECT_EQ(CameraManager::Instance.get(), nullptr);
}

// The two kinds of scene differ. A free-camera scene asked for the target rig changes nothing, so
// both stay active, while a target-camera scene obeys either request.
TEST(CameraManagerTest, ActivateDeactivateCameraTable) {
    struct Case {
        CameraManager::CameraTypes sceneType;
        CameraManager::CameraTypes requested;
        bool freeActive;
        bool targetActive;
    };
    using T = CameraManager::CameraTypes;
    // Both rigs start active, so every change shows.
    const std::vector<Case> cases{
        {T::FREE_CAMERA, T::FREE_CAMERA, true, false},
        {T::FREE_CAMERA, T::TARGET_CAMERA, true, true},
        {T::TARGET_CAMERA, T::TARGET_CAMERA, false, true},
        {T::TARGET_CAMERA, T::FREE_CAMERA, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.sceneType)) + " asks " +
                     std::to_string(static_cast<int>(c.requested)));
        FreeRigWorld w;
        engine::SceneObject& target = w.world.createObject("TargetCamera");
        w.manager->TargetCamera = &target;
        w.manager->CameraType = c.sceneType;
        w.manager->ActivateDeactivateCamera(c.requested);
        EXPECT_EQ(w.manager->FreeCamera->activeSelf(), c.freeActive);
        EXPECT_EQ(target.activeSelf(), c.targetActive);
    }
    // Missing rigs are skipped.
    FreeRigWorld w;
    // There is nothing to compare afterwards; the test passes if the call returns.
    w.manager->FreeCamera = nullptr;
    w.manager->ActivateDeactivateCamera(T::FREE_CAMERA);
}
