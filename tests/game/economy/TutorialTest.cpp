// The tutorial in the real restaurant scene: its four steps through the real buttons, the arrow shown
// only while the step's upgrade is affordable, and a save and reload in the middle of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/TutorialBuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/data/SaveLoadController.h"
#include "game/data/saveload/DataManager.h"
#include "game/economy/TutManager.h"
#include "tests/game/economy/RestaurantHudWorld.h"

namespace {

using Press = engine::UiSystem::PressResult;

class TutorialTest : public hudtest::RestaurantHudTest {
protected:
    engine::SceneObject& Arrow() { return *world->findObjectOfType<TutManager>(true)->arrow; }
    bool ArrowShown() { return Arrow().activeSelf(); }
    // Where the arrow points: the button whose anchors it took, 300 above it.
    bool ArrowAbove(const std::string& button) {
        const auto* a = Arrow().getComponent<engine::RectTransform>();
        const auto* b = world->find(button)->getComponent<engine::RectTransform>();
        return a->anchorMin == b->anchorMin && a->anchorMax == b->anchorMax &&
               a->anchoredPosition == b->anchoredPosition + engine::Vec2{0, 300};
    }
    // The balance just below and at `cost`: the arrow hides, then points at `button`.
    void ExpectPointsOnlyWhenAffordable(float cost, const std::string& button) {
        SCOPED_TRACE(button);
        SetBalance(static_cast<int32_t>(cost) - 1);
        Step();
        EXPECT_FALSE(ArrowShown());
        SetBalance(static_cast<int32_t>(cost));
        Step();
        EXPECT_TRUE(ArrowShown());
        EXPECT_TRUE(ArrowAbove(button));
    }
};

TEST_F(TutorialTest, FourStepsThroughTheRealButtons) {
    SetGrowth(0);
    ASSERT_TRUE(record().ShowTut);
    ASSERT_EQ(record().tutLevel, 1);

    ExpectPointsOnlyWhenAffordable(record().chefCost, "addButton");
    ASSERT_EQ(Press("addButton"), Press::Clicked);
    EXPECT_TRUE(record().tut1);
    EXPECT_EQ(record().tutLevel, 2);
    EXPECT_FALSE(ArrowShown());

    ExpectPointsOnlyWhenAffordable(record().kitchenUpCost, "kitchenButton");
    ASSERT_EQ(Press("kitchenButton"), Press::Clicked);
    EXPECT_TRUE(record().tut2);
    EXPECT_EQ(record().tutLevel, 3);

    // Step 3 needs the merge button: a third level-1 chef brings it.
    SetBalance(record().chefCost);
    Step();
    ASSERT_EQ(Press("addButton"), Press::Clicked);
    Step(4);
    ASSERT_TRUE(registry().mergerButton->sceneObject().activeSelf());
    ExpectPointsOnlyWhenAffordable(record().mergeCost, "mergerButton");
    ASSERT_EQ(Press("mergerButton"), Press::Clicked);
    EXPECT_TRUE(record().tut3);
    EXPECT_EQ(record().tutLevel, 4);

    ExpectPointsOnlyWhenAffordable(record().resUpCost, "restarauntButton");
    ASSERT_EQ(Press("restarauntButton"), Press::Clicked);
    EXPECT_TRUE(record().tut4);
    EXPECT_EQ(record().tutLevel, 5);
    EXPECT_FALSE(ArrowShown());
    EXPECT_TRUE(record().ShowTut);
    Step();
    EXPECT_FALSE(record().ShowTut);
    // Finished: the arrow stays hidden whatever the balance.
    SetBalance(100000);
    Step(3);
    EXPECT_FALSE(ArrowShown());
}

TEST_F(TutorialTest, AButtonPressedEarlyOnlyMarksItsStep) {
    // The kitchen is bought during step 1; step 2 is skipped in the frame step 1 ends.
    SetBalance(150);
    Step();
    ASSERT_EQ(Press("kitchenButton"), Press::Clicked);
    EXPECT_TRUE(record().tut2);
    EXPECT_EQ(record().tutLevel, 1);
    SetBalance(40);
    Step();
    ASSERT_EQ(Press("addButton"), Press::Clicked);
    EXPECT_EQ(record().tutLevel, 2);
    Step();
    EXPECT_EQ(record().tutLevel, 3);
}

TEST_F(TutorialTest, ArrowBobsOnItsImage) {
    engine::SceneObject& arrow = Arrow();
    ASSERT_FALSE(arrow.transform().children().empty());
    auto* image = arrow.transform().children().front()->sceneObject().getComponent<engine::RectTransform>();
    ASSERT_NE(image, nullptr);
    std::vector<float> ys;
    for (int i = 0; i < 64; ++i) {
        Step();
        ys.push_back(image->anchoredPosition.y);
    }
    // Over a full second it swings 100 down from where it rests in its frame, and back (each loop
    // restarts from the rest).
    const auto [lo, hi] = std::minmax_element(ys.begin(), ys.end());
    EXPECT_GT(*hi - *lo, 90.0f);
    EXPECT_LE(*hi - *lo, 100.0f);
}

TEST_F(TutorialTest, TheBobbingArrowNeverCoversTheButtonItPointsAt) {
    SetBalance(40);
    Step();
    ASSERT_TRUE(ArrowShown());
    ASSERT_TRUE(ArrowAbove("addButton"));
    const engine::SceneObject& image = Arrow().transform().children().front()->sceneObject();
    const engine::Vec2 screen = world->subsystem<engine::UiSystem>().screenSize();
    const engine::Rect button = engine::RectTransform::screenRectOf(*world->find("addButton"), screen);
    float lowest = 1e9f;
    for (int i = 0; i < 64; ++i) {
        Step();
        lowest = std::min(lowest, engine::RectTransform::screenRectOf(image, screen).y);
    }
    EXPECT_GE(lowest, button.y + button.height) << "the arrow's tip reaches into the button (its level label)";
    EXPECT_LT(lowest, button.y + button.height + 40) << "the arrow floats far from the button it points at";
}

TEST_F(TutorialTest, StateSurvivesASaveAndReloadMidTutorial) {
    SetBalance(40);
    Step();
    ASSERT_EQ(Press("addButton"), Press::Clicked);
    Step();
    ASSERT_EQ(record().tutLevel, 2);
    record().Player.Money = 149;
    VornGames::SaveLoadManager::DataManager().SaveData(record(), SaveLoadController::kFileName);

    GlobalVariables::GameData = nullptr;
    OpenWorld();
    EXPECT_EQ(record().tutLevel, 2);
    EXPECT_TRUE(record().tut1);
    EXPECT_FALSE(record().tut2);
    EXPECT_TRUE(record().ShowTut);
    EXPECT_EQ(money().moneyAmount, 149);
    // Step 2 goes on: hidden below the kitchen price, pointing at it once affordable, done by its press.
    EXPECT_FALSE(ArrowShown());
    ExpectPointsOnlyWhenAffordable(record().kitchenUpCost, "kitchenButton");
    ASSERT_EQ(Press("kitchenButton"), Press::Clicked);
    EXPECT_EQ(record().tutLevel, 3);
}

TEST_F(TutorialTest, FinishedTutorialStaysOffAfterReload) {
    record().tut1 = record().tut2 = record().tut3 = record().tut4 = true;
    Step();
    ASSERT_FALSE(record().ShowTut);
    ASSERT_EQ(record().tutLevel, 5);
    VornGames::SaveLoadManager::DataManager().SaveData(record(), SaveLoadController::kFileName);
    GlobalVariables::GameData = nullptr;
    OpenWorld();
    SetBalance(100000);
    Step(3);
    EXPECT_FALSE(record().ShowTut);
    EXPECT_FALSE(ArrowShown());
}

}  // namespace
