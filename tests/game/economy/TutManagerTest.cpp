// The tutorial's steps on their own: a registry with four buttons, a money manager and the arrow.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GlobalVariables.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/TutManager.h"
#include "game/flow/MyUiManager.h"

namespace {

// The tutor takes the step, the prices and the balance from the record and moves one arrow between
// the registry's buttons. Tests set the record, run a frame and read back the arrow and the step.
class TutManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalVariables::GameData = std::make_shared<GameData>();
        engine::SceneObject& hud = world.createObject("Hud");
        hud.addComponent<engine::RectTransform>().stretch();
        registry = &hud.addComponent<MyUiManager>();
        float x = 0.1f;
        // Listed in step order, 1 to 4. Each button gets its own horizontal anchor, about 0.1,
        // 0.3, 0.5 and 0.7, so the anchor the arrow has taken tells which button it points at.
        for (auto* field : {&registry->addButton, &registry->kitchenButton, &registry->mergerButton,
                            &registry->restarauntButton}) {
            engine::SceneObject& b = world.createObject("button", &hud.transform());
            b.addComponent<engine::RectTransform>().anchorAt({x, 0}, {100, 100}, {0, 150});
            *field = &b.addComponent<engine::Button>();
            x += 0.2f;
        }
        arrow = &world.createObject("arrow", &hud.transform());
        arrow->addComponent<engine::RectTransform>();
        // In the real scene the bobbing moves this child, not the arrow itself, so the arrow's own
        // position can be compared exactly.
        world.createObject("image", &arrow->transform()).addComponent<engine::RectTransform>();
        arrow->setActive(false);
        money = &world.createObject("money").addComponent<MoneyManager>();
        tut = &world.createObject("tut").addComponent<TutManager>();
        tut->arrow = arrow;
        world.step(1.0f / 64);
    }

    GameData& d() { return *GlobalVariables::GameData; }
    // Sets the balance before the step, so the tutor judges the affordability of this very frame.
    void Frame(int32_t balance) {
        d().Player.Money = balance;
        world.step(1.0f / 64);
    }
    engine::Vec2 ArrowPos() const { return arrow->getComponent<engine::RectTransform>()->anchoredPosition; }
    engine::Vec2 ArrowAnchor() const { return arrow->getComponent<engine::RectTransform>()->anchorMin; }
    // Comparing anchorMin is enough here because no two of the buttons share it.
    engine::Vec2 AnchorOf(const engine::Ref<engine::Button>& b) const {
        return b->sceneObject().getComponent<engine::RectTransform>()->anchorMin;
    }

    engine::World world;
    MyUiManager* registry = nullptr;
    engine::SceneObject* arrow = nullptr;
    MoneyManager* money = nullptr;
    TutManager* tut = nullptr;

private:
};

// Each price is tried one below and exactly at it. The arrow carries over from row to row: step 2
// at 149 starts with the arrow left showing by step 1 at 40, so that row proves the tutor hides
// it.
TEST_F(TutManagerTest, EachStepPointsOnlyWhileItsCostIsCovered) {
    struct Case {
        int step;
        int32_t balance;
        bool shown;
    };
    // Fresh prices: chef 40, kitchen 150, merge 90, restaurant 125.
    const std::vector<Case> cases{{1, 39, false}, {1, 40, true},  {2, 149, false}, {2, 150, true},
                                  {3, 89, false}, {3, 90, true},  {4, 124, false}, {4, 125, true}};
    const std::vector<const engine::Ref<engine::Button>*> buttons{&registry->addButton, &registry->kitchenButton,
                                                                  &registry->mergerButton, &registry->restarauntButton};
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + " at " + std::to_string(c.balance));
        d().tutLevel = c.step;
        Frame(c.balance);
        // Being able to pay does not end a step; the step moves on through CompleteTut or a tut
        // flag already set.
        EXPECT_EQ(d().tutLevel, c.step);
        EXPECT_EQ(arrow->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(ArrowAnchor(), AnchorOf(*buttons[static_cast<std::size_t>(c.step - 1)]));
            // The button sits at 150 and the arrow goes 300 above it.
            EXPECT_EQ(ArrowPos(), (engine::Vec2{0, 450}));
        }
    }
}

// Steps 2 to 4 act just while their upgrade is at its starting level. Otherwise the tutor neither
// shows, hides nor moves the arrow, which is why each case runs from both a shown and a hidden
// one.
TEST_F(TutManagerTest, StepsWithAnotherLevelLeaveTheArrowAlone) {
    struct Case {
        std::string what;
        int step;
        void (*shape)(GameData&);
    };
    const std::vector<Case> cases{
        {"kitchen already upgraded", 2, [](GameData& g) { g.currKitchenLevel = 1; }},
        {"merge level above 1", 3, [](GameData& g) { g.mergeLevel = 2; }},
        {"restaurant already upgraded", 4, [](GameData& g) { g.currResLevel = 1; }},
    };
    for (const Case& c : cases) {
        for (bool shownBefore : {false, true}) {
            SCOPED_TRACE(c.what + (shownBefore ? ", arrow shown" : ", arrow hidden"));
            *GlobalVariables::GameData = GameData();
            d().tutLevel = 1;
            Frame(shownBefore ? 1000 : 0);  // step 1 shows or hides the arrow at the chef button
            ASSERT_EQ(arrow->activeSelf(), shownBefore);
            const engine::Vec2 pos = ArrowPos();
            d().tutLevel = c.step;
            c.shape(d());
            // One balance below the prices and one far above: the first would hide a shown arrow
            // and the second would show a hidden one if the step still acted.
            for (int32_t balance : {0, 100000}) {
                Frame(balance);
                EXPECT_EQ(d().tutLevel, c.step);
                EXPECT_EQ(arrow->activeSelf(), shownBefore);
                EXPECT_EQ(ArrowPos(), pos);
            }
        }
    }
}

// With the button inactive, an affordable merge leaves the arrow as it was instead of pointing at
// something the player cannot see. The price is still checked, so the arrow goes once the balance
// falls short of 90.
TEST_F(TutManagerTest, MergeStepWaitsForTheMergeButtonWhenAffordable) {
    registry->mergerButton->sceneObject().setActive(false);
    d().tutLevel = 1;
    Frame(1000);
    ASSERT_TRUE(arrow->activeSelf());
    d().tutLevel = 3;
    Frame(1000);
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(ArrowAnchor(), AnchorOf(registry->addButton));  // kept where step 1 put it
    Frame(10);
    EXPECT_FALSE(arrow->activeSelf());  // unaffordable hides even with the button away
    registry->mergerButton->sceneObject().setActive(true);
    Frame(90);
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(ArrowAnchor(), AnchorOf(registry->mergerButton));
}

// A value from 1 to 4 sets its own flag whatever the step is, but the step advances and the arrow
// hides just when value and step agree. Value 2 during step 1 sets tut2 and leaves the step at 1;
// value 5 during step 5 advances to 6 without a flag.
TEST_F(TutManagerTest, CompleteTutTable) {
    struct Case {
        int level;
        int value;
        int levelAfter;
        std::vector<bool> flags;  // tut1..tut4 after
        bool hidesArrow;
    };
    const std::vector<Case> cases{
        {1, 1, 2, {true, false, false, false}, true},   {1, 2, 1, {false, true, false, false}, false},
        {3, 3, 4, {false, false, true, false}, true},   {4, 4, 5, {false, false, false, true}, true},
        {2, 4, 2, {false, false, false, true}, false},  {2, 0, 2, {false, false, false, false}, false},
        {5, 5, 6, {false, false, false, false}, true},  {1, 7, 1, {false, false, false, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", value " + std::to_string(c.value));
        *GlobalVariables::GameData = GameData();
        d().tutLevel = c.level;
        // Shown beforehand, so that hiding it can be seen. No frame runs in this test: the changes
        // come from CompleteTut alone.
        arrow->setActive(true);
        tut->CompleteTut(c.value);
        EXPECT_EQ(d().tutLevel, c.levelAfter);
        EXPECT_EQ((std::vector<bool>{d().tut1, d().tut2, d().tut3, d().tut4}), c.flags);
        EXPECT_EQ(arrow->activeSelf(), !c.hidesArrow);
    }
}

// A flag set ahead of its step ends that step as soon as it is reached: with the first three set,
// one frame goes from 1 to 4 and stops there because tut4 is unset.
TEST_F(TutManagerTest, SeveralStepsCanEndInOneFrame) {
    d().tut1 = d().tut2 = d().tut3 = true;
    Frame(0);
    EXPECT_EQ(d().tutLevel, 4);
    EXPECT_TRUE(d().ShowTut);
    tut->CompleteTut(4);
    EXPECT_EQ(d().tutLevel, 5);
    // Reaching step 5 does not switch the tutorial off by itself; the next frame does.
    EXPECT_TRUE(d().ShowTut);
    Frame(0);
    EXPECT_FALSE(d().ShowTut);
    // Off for good: nothing moves any more.
    d().tutLevel = 1;
    // tut1 is still set and 1000 covers the chef's price of 40, so a running tutorial would move
    // the step on in this frame.
    Frame(1000);
    EXPECT_EQ(d().tutLevel, 1);
    EXPECT_FALSE(arrow->activeSelf());
}

}  // namespace
