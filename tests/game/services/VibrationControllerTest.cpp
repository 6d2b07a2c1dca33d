/*
 * Checks that VibrationController turns a haptic request into the right backend call, or into none
 * when the game record has vibration switched off or is absent. A recording backend, installed in
 * a headless platform, writes each call as text into a list that the tests compare. The record is
 * global and is made anew before each test, so a switch changed in one does not reach the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Platform.h"
#include "game/data/GlobalVariables.h"
#include "game/services/VibrationController.h"

using engine::HapticType;

namespace {

class RecordingBackend : public engine::HapticsBackend {
public:
    // Keeps a reference, so the list must outlive the platform that owns this backend.
    explicit RecordingBackend(std::vector<std::string>& calls) : calls_(calls) {}
    void play(HapticType type) override { calls_.push_back("play " + std::string(engine::hapticTypeName(type))); }
    void vibrate() override { calls_.emplace_back("vibrate"); }

private:
    std::vector<std::string>& calls_;
};

const std::vector<HapticType> kAllTypes{HapticType::None, HapticType::Selection, HapticType::Success,
                                        HapticType::Failure, HapticType::SoftImpact};

engine::WorldConfig WorldOn(engine::HeadlessPlatform& platform) {
    engine::WorldConfig config;
    config.platform = &platform;
    return config;
}

class VibrationControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalVariables::GameData = std::make_shared<GameData>();
        platform.setHaptics(std::make_unique<RecordingBackend>(calls));
        controller = &world.createObject("Vibration").addComponent<VibrationController>();
    }

    // The order of these members matters: the world is built from the platform, and the platform's
    // backend writes into the list. Destruction runs the other way round, so nothing outlives what
    // it refers to.
    std::vector<std::string> calls;
    engine::HeadlessPlatform platform;
    engine::World world{WorldOn(platform)};
    VibrationController* controller = nullptr;
};

}  // namespace

TEST_F(VibrationControllerTest, EachTypeReachesTheBackendAndNoneGivesThePlainVibration) {
    const std::vector<std::pair<HapticType, std::string>> cases{
        {HapticType::SoftImpact, "play SoftImpact"},
        {HapticType::Success, "play Success"},
        {HapticType::Failure, "play Failure"},
        {HapticType::Selection, "play Selection"},
        {HapticType::None, "vibrate"},
    };
    for (const auto& [type, expected] : cases) {
        SCOPED_TRACE(expected);
        calls.clear();
        // None takes the other backend function, vibrate(), and not play() with a type.
        VibrationController::Instance->Haptic(type);
        EXPECT_EQ(calls, std::vector<std::string>{expected});
    }
}

TEST_F(VibrationControllerTest, SwitchedOffSilencesEveryTypeIncludingNone) {
    GlobalVariables::GameData->Settings.Vibration = false;
    for (HapticType type : kAllTypes) controller->Haptic(type);
    EXPECT_TRUE(calls.empty());
}

TEST_F(VibrationControllerTest, SwitchTakesEffectAtTheNextCall) {
    controller->Haptic(HapticType::Selection);
    GlobalVariables::GameData->Settings.Vibration = false;
    controller->Haptic(HapticType::Selection);
    GlobalVariables::GameData->Settings.Vibration = true;
    controller->Haptic(HapticType::None);
    // Three requests leave two entries: the middle one is dropped for good, not held back until
    // the switch is on again.
    EXPECT_EQ(calls, (std::vector<std::string>{"play Selection", "vibrate"}));
}

TEST_F(VibrationControllerTest, FollowsTheRecordThatIsLiveAtTheCall) {
    auto replacement = std::make_shared<GameData>();
    replacement->Settings.Vibration = false;
    // The controller was created while the earlier record was live, so a setting remembered from
    // that time would let this request play.
    GlobalVariables::GameData = replacement;  // as a reset of all progress does
    controller->Haptic(HapticType::Success);
    EXPECT_TRUE(calls.empty());
}

TEST_F(VibrationControllerTest, WithoutARecordNothingPlays) {
    GlobalVariables::GameData.reset();
    for (HapticType type : kAllTypes) controller->Haptic(type);
    EXPECT_TRUE(calls.empty());
}

TEST_F(VibrationControllerTest, InstanceIsTheLastCreatedAndReadsNoneOnceDestroyed) {
    EXPECT_EQ(VibrationController::Instance.get(), controller);
    engine::SceneObject& second = world.createObject("Vibration2");
    auto& other = second.addComponent<VibrationController>();
    EXPECT_EQ(VibrationController::Instance.get(), &other);
    world.destroy(second);
    world.step(1.f / 60);
    // The first controller still exists, yet Instance does not fall back to it. The step comes
    // first because the object is only removed when a frame runs.
    EXPECT_EQ(VibrationController::Instance.get(), nullptr);
}

TEST_F(VibrationControllerTest, PlaysThroughThePlatformOfItsOwnWorld) {
    std::vector<std::string> otherCalls;
    engine::HeadlessPlatform otherPlatform;
    otherPlatform.setHaptics(std::make_unique<RecordingBackend>(otherCalls));
    // Both worlds are alive here, so a controller that looked up the current world at the call
    // would play into otherCalls. The list and the platform are declared before this world so that
    // they outlive it.
    engine::World other{WorldOn(otherPlatform)};  // now the current world
    controller->Haptic(HapticType::Success);
    EXPECT_EQ(calls, std::vector<std::string>{"play Success"});
    EXPECT_TRUE(otherCalls.empty());
}
