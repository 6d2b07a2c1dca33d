// Figures take the pose of their animator's state.
#include "content/look/FigurePose.h"

#include <gtest/gtest.h>

#include <string>

#include "content/look/Figure.h"
#include "content/restaurant/ActorAnimations.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace {

using content::FigurePoseKind;

TEST(FigurePoseTest, EveryAnimatorStateSelectsItsPose) {
    const struct {
        const char* state;
        FigurePoseKind pose;
    } cases[] = {
        {"Idle", FigurePoseKind::Idle},   {"Walk", FigurePoseKind::Walk},   {"Cook0", FigurePoseKind::Cook},
        {"Cook1", FigurePoseKind::Cook},  {"Cook2", FigurePoseKind::Cook},  {"Carry", FigurePoseKind::Carry},
        {"Pick", FigurePoseKind::Carry},  {"Drop", FigurePoseKind::Put},    {"Sit", FigurePoseKind::Sit},
        {"Seated", FigurePoseKind::Sit},  {"Eat", FigurePoseKind::Eat},     {"Stand", FigurePoseKind::Idle},
        {"NoSuchState", FigurePoseKind::Idle}, {"", FigurePoseKind::Idle},
    };
    for (const auto& c : cases) EXPECT_EQ(content::PoseForState(c.state), c.pose) << c.state;
}

TEST(FigurePoseTest, EveryStateOfTheActorsAnimatorsHasAPoseOtherThanStandingStillWhereItMoves) {
    // The states the game drives: each but the resting ones must look different from idling.
    for (const auto& controller : {content::CustomerAnimations(), content::ChefAnimations(), content::WaiterAnimations()})
        for (const auto& state : controller->states()) {
            SCOPED_TRACE(controller->name() + "." + state.name);
            const bool rests = state.name == "Idle" || state.name == "Stand";
            EXPECT_EQ(content::PoseForState(state.name) == FigurePoseKind::Idle, rests);
        }
}

TEST(FigurePoseTest, PosesMoveTheLimbsTheWayTheyShould) {
    using content::ComputePose;
    // A walk swings the legs against each other and each arm against its leg.
    const auto walk = ComputePose(FigurePoseKind::Walk, 0.2f, 0.25f);
    EXPECT_GT(std::abs(walk.legLPitch), 20.0f);
    EXPECT_FLOAT_EQ(walk.legLPitch, -walk.legRPitch);
    EXPECT_LT(walk.legLPitch * walk.armLPitch, 0.0f);
    // Half a cycle later the swing is the other way.
    EXPECT_NEAR(ComputePose(FigurePoseKind::Walk, 0.6f, 0.75f).legLPitch, -walk.legLPitch, 1e-3f);
    // Sitting bends both legs forward (negative pitch), carrying holds both arms out in front.
    const auto sit = ComputePose(FigurePoseKind::Sit, 1, 0.5f);
    EXPECT_LT(sit.legLPitch, -60.0f);
    EXPECT_LT(sit.legRPitch, -60.0f);
    const auto carry = ComputePose(FigurePoseKind::Carry, 1, 0.5f);
    EXPECT_LT(carry.armLPitch, -60.0f);
    EXPECT_LT(carry.armRPitch, -60.0f);
    // Angry and happy customers raise their arms over their heads.
    EXPECT_LT(ComputePose(FigurePoseKind::Angry, 1, 0.5f).armLPitch, -120.0f);
    EXPECT_LT(ComputePose(FigurePoseKind::Happy, 1, 0.5f).armRPitch, -120.0f);
    // Idling breathes: the body rises and falls over time.
    EXPECT_NE(ComputePose(FigurePoseKind::Idle, 0.3f, 0).bodyLift, ComputePose(FigurePoseKind::Idle, 0.9f, 0).bodyLift);
}

// A chef figure driven by the chef's animator, as the game drives it.
class PosedChef : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject& chef = world.createObject("Chef");
        animator = &chef.addComponent<engine::Animator>(content::ChefAnimations());
        content::FigureStyle style = content::FigureWithBody("ChefBody3");
        style.hat = "ChefHat3";
        pose = &content::BuildFigure(world, chef, style, animator);
        step(2);
    }
    // Frames as a window draws them: the parts are posed as each frame is built.
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.step(1.0f / 60);
            world.subsystem<engine::RenderSystem>().buildFrame(world);
        }
    }
    // Where the right hand points, in the figure's space (forward is +z).
    engine::Vec3 armRDown() const { return pose->armR->localRotation() * engine::Vec3(0, -1, 0); }

    engine::World world;
    engine::Animator* animator = nullptr;
    content::FigurePose* pose = nullptr;
};

TEST_F(PosedChef, CookingRaisesTheHandsToThePanAndWalkingSwingsTheLegs) {
    EXPECT_EQ(pose->currentPose(), FigurePoseKind::Idle);
    EXPECT_LT(armRDown().y, -0.9f) << "arms hang down at rest";

    animator->setBool("cook", true);
    animator->setInteger("cookAnimNum", 1);
    step(10);
    EXPECT_EQ(pose->currentPose(), FigurePoseKind::Cook);
    EXPECT_GT(armRDown().z, 0.6f) << "the hand reaches forward to the stove";

    // Cooked: the chef carries the dish off, puts it down and walks on.
    animator->setBool("cook", false);
    animator->setBool("carry", true);
    step(5);
    EXPECT_EQ(pose->currentPose(), FigurePoseKind::Carry);
    EXPECT_GT(armRDown().z, 0.9f) << "both arms out under the dish";
    animator->setBool("carry", false);
    animator->setTrigger("drop");
    animator->setBool("walk", true);
    step(40);
    ASSERT_EQ(pose->currentPose(), FigurePoseKind::Walk);
    float lowest = 0, highest = 0;
    for (int i = 0; i < 60; ++i) {
        step(1);
        const float pitch = (pose->legL->localRotation() * engine::Vec3(0, -1, 0)).z;
        lowest = std::min(lowest, pitch);
        highest = std::max(highest, pitch);
    }
    EXPECT_LT(lowest, -0.3f);
    EXPECT_GT(highest, 0.3f);
}

TEST_F(PosedChef, FramesNobodyDrawsLeaveThePartsAsTheyWereUntilTheNextDrawnFrame) {
    animator->setBool("cook", true);
    animator->setInteger("cookAnimNum", 1);
    for (int i = 0; i < 10; ++i) world.step(1.0f / 60);  // the null renderer draws nothing
    EXPECT_LT(armRDown().y, -0.9f) << "nothing posed while no frame is built";
    world.subsystem<engine::RenderSystem>().buildFrame(world);
    EXPECT_GT(armRDown().z, 0.6f) << "the drawn frame shows the pose of now";
}

TEST_F(PosedChef, AClonedFigurePosesItsOwnPartsFromItsOwnAnimator) {
    engine::SceneObject& copy = world.instantiate(animator->sceneObject());
    auto* copyAnimator = copy.getComponent<engine::Animator>();
    auto* copyPose = copy.getComponentInChildren<content::FigurePose>();
    ASSERT_NE(copyPose, nullptr);
    EXPECT_EQ(copyPose->animator.get(), copyAnimator);
    EXPECT_NE(copyPose->armR.get(), pose->armR.get());
    copyAnimator->setBool("carry", true);
    step(5);
    EXPECT_EQ(copyPose->currentPose(), FigurePoseKind::Carry);
    EXPECT_EQ(pose->currentPose(), FigurePoseKind::Idle);
}

}  // namespace
