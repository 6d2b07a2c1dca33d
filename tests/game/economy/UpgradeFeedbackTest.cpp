// How an upgrade button answers a player in the real HUD: a tap it cannot take shakes it and says why
// (the money still missing, "Max") while the button stays not interactable for scripts; a thin bar shows
// how near the balance is to the price; a purchase pops it; a maxed upgrade looks done, never locked.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLook.h"
#include "game/data/ActionDispatcher.h"
#include "tests/game/economy/RestaurantHudWorld.h"

namespace {

using Press = engine::UiSystem::PressResult;

class UpgradeFeedbackTest : public hudtest::RestaurantHudTest {
protected:
    // A finger's tap on the button's middle, as the window gives it.
    void Tap(const std::string& name) {
        const engine::Vec2 screen = world->subsystem<engine::UiSystem>().screenSize();
        const engine::Vec2 at = engine::RectTransform::screenRectOf(*world->find(name), screen).center();
        auto& input = world->subsystem<engine::Input>();
        input.queuePointerDown(at);
        Step();
        input.queuePointerUp(at);
        Step();
    }
    engine::UiLook& LookOf(const std::string& name) { return *world->find(name)->getComponent<engine::UiLook>(); }
    engine::RectTransform& RectOf(const std::string& name) {
        return *world->find(name)->getComponent<engine::RectTransform>();
    }
};

}  // namespace

TEST_F(UpgradeFeedbackTest, ATapItCannotTakeShakesTheButtonAndSaysWhatIsMissing) {
    SetBalance(100);
    Step(2);
    ASSERT_EQ(UpgradeNamed("kitchenButton").Cost(), 150);
    ASSERT_FALSE(ButtonNamed("kitchenButton").interactable());
    const float rest = RectOf("kitchenButton").anchoredPosition.x;

    Tap("kitchenButton");
    EXPECT_EQ(Label("kitchenButtonText"), "Need 50") << "the money still missing";
    float farthest = 0;
    for (int i = 0; i < 40; ++i) {
        Step();
        farthest = std::max(farthest, std::abs(RectOf("kitchenButton").anchoredPosition.x - rest));
    }
    EXPECT_GT(farthest, 5.0f) << "it shook";
    EXPECT_EQ(RectOf("kitchenButton").anchoredPosition.x, rest) << "and came to rest where it was";
    EXPECT_EQ(money().moneyAmount, 100) << "nothing was bought";
    Step(80);
    EXPECT_EQ(Label("kitchenButtonText"), "Kitchen") << "the answer gives way to the name again";

    // For scripts the button is as it was: not interactable, so a press fails and a try-press skips.
    EXPECT_EQ(Press("kitchenButton"), Press::NotInteractable);
    EXPECT_EQ(money().moneyAmount, 100);
}

TEST_F(UpgradeFeedbackTest, TheBarShowsHowNearTheBalanceIsToThePrice) {
    for (const auto& [balance, share] : {std::pair{0, 0.0f}, {75, 0.5f}, {150, 1.0f}, {400, 1.0f}}) {
        SCOPED_TRACE(balance);
        SetBalance(balance);
        Step(2);
        EXPECT_FLOAT_EQ(LookOf("kitchenButton").progress, share);
    }
}

TEST_F(UpgradeFeedbackTest, APurchasePopsTheButton) {
    SetBalance(1000);
    Step(2);
    ASSERT_EQ(Press("restarauntButton"), Press::Clicked);
    float largest = 1;
    for (int i = 0; i < 30; ++i) {
        Step();
        largest = std::max(largest, world->find("restarauntButton")->transform().localScale().x);
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_EQ(world->find("restarauntButton")->transform().localScale(), engine::Vec3(1, 1, 1));
}

TEST_F(UpgradeFeedbackTest, AMaxedUpgradeLooksDoneNeverLockedAndSaysMax) {
    SetGrowth(0);
    SetBalance(100000);
    Step(2);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(ActionDispatcher::Of(*world).Execute("upgrade-kitchen").ok());
        Step();
    }
    Step(2);
    const engine::UiLook& look = LookOf("kitchenButton");
    EXPECT_TRUE(look.done);
    EXPECT_FALSE(look.locked) << "a finished upgrade is not a forbidden one: no padlock";
    EXPECT_LT(look.progress, 0) << "no price left to reach";
    Tap("kitchenButton");
    EXPECT_EQ(Label("kitchenButtonText"), "Max");
    EXPECT_EQ(Press("kitchenButton"), Press::NotInteractable);
}
