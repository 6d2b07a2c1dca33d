// The five HUD upgrade buttons in the real restaurant scene: labels, pressable states, price growth and
// limits over a run of purchases, analytics and haptics per press, and purchases that must not happen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/ui/UpgradeButtonsBuilder.h"
#include "game/economy/AddChefButton.h"
#include "game/economy/IncomeUpgradeButton.h"
#include "game/economy/KitchenUpgradeButton.h"
#include "game/economy/MergeButton.h"
#include "game/economy/RestarauntUpgradeButton.h"
#include "game/restaurant/ChefManager.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/SaveLoadController.h"
#include "tests/game/actions/RecordFields.h"
#include "game/data/saveload/DataManager.h"
#include "game/restaurant/RestarauntManager.h"
#include "tests/game/economy/RestaurantHudWorld.h"

namespace {

using hudtest::RestaurantHudTest;
using Press = engine::UiSystem::PressResult;
using actiontest::Fields;

class UpgradeButtonsTest : public RestaurantHudTest {
protected:
    UpgradeButtonBase& hud() { return UpgradeNamed("incomeButton"); }
};

TEST_F(UpgradeButtonsTest, RegistryFieldsAreTheNamedButtonsOfEachKind) {
    MyUiManager& ui = registry();
    // The merge button finds its parts when it is first shown.
    ui.mergerButton->sceneObject().setActive(true);
    struct Case {
        const engine::Ref<engine::Button>& field;
        std::string name;
        bool (*isKind)(const UpgradeButtonBase*);
    };
    const std::vector<Case> cases{
        {ui.addButton, "addButton", [](const UpgradeButtonBase* b) { return dynamic_cast<const AddChefButton*>(b) != nullptr; }},
        {ui.mergerButton, "mergerButton", [](const UpgradeButtonBase* b) { return dynamic_cast<const MergeButton*>(b) != nullptr; }},
        {ui.kitchenButton, "kitchenButton",
         [](const UpgradeButtonBase* b) { return dynamic_cast<const KitchenUpgradeButton*>(b) != nullptr; }},
        {ui.restarauntButton, "restarauntButton",
         [](const UpgradeButtonBase* b) { return dynamic_cast<const RestarauntUpgradeButton*>(b) != nullptr; }},
        {ui.incomeButton, "incomeButton",
         [](const UpgradeButtonBase* b) { return dynamic_cast<const IncomeUpgradeButton*>(b) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.field);
        EXPECT_EQ(c.field->sceneObject().name(), c.name);
        const auto* upgrade = c.field->sceneObject().getComponent<UpgradeButtonBase>();
        ASSERT_NE(upgrade, nullptr);
        EXPECT_TRUE(c.isKind(upgrade));
        EXPECT_EQ(upgrade->button.get(), c.field.get());
        EXPECT_EQ(upgrade->costText->sceneObject().name(), c.name + content::kCostLabelSuffix);
        EXPECT_EQ(upgrade->lvlText->sceneObject().name(), c.name + content::kLevelLabelSuffix);
        EXPECT_TRUE(upgrade->upgradeSystem);
        EXPECT_TRUE(upgrade->sdKManager);
    }
}

TEST_F(UpgradeButtonsTest, FreshRecordShowsLevelsPricesAndLimits) {
    registry().mergerButton->sceneObject().setActive(true);  // the chef manager shows it with three chefs
    Step();
    struct Case {
        std::string name;
        std::string level, price;
        int maxLvl;
        std::array<int, 3> limits;
    };
    const std::vector<Case> cases{
        {"addButton", "Lv.0", "40", 2000, {2000, 200, 200}},
        {"mergerButton", "Lv.1", "90", 200, {200, 200, 200}},
        {"kitchenButton", "Lv.0", "150", 4, {200, 200, 200}},
        {"restarauntButton", "Lv.0", "125", 10, {200, 200, 200}},
        {"incomeButton", "Lv.0", "180", 200, {200, 200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Label(c.name + content::kLevelLabelSuffix), c.level);
        EXPECT_EQ(Label(c.name + content::kCostLabelSuffix), c.price);
        EXPECT_EQ(UpgradeNamed(c.name).maxLvl, c.maxLvl);
        EXPECT_EQ(UpgradeNamed(c.name).maxLevelLimits, c.limits);
        EXPECT_FALSE(UpgradeNamed(c.name).isMaxed);
    }
}

TEST_F(UpgradeButtonsTest, PressableExactlyWhenTheBalanceCoversThePrice) {
    struct Case {
        std::string name;
        int32_t balance;
        bool pressable;
    };
    const std::vector<Case> cases{
        {"addButton", 39, false},        {"addButton", 40, true},         {"kitchenButton", 149, false},
        {"kitchenButton", 150, true},    {"restarauntButton", 124, false}, {"restarauntButton", 125, true},
        {"incomeButton", 179, false},    {"incomeButton", 180, true},     {"incomeButton", 0, false},
        {"kitchenButton", 1000000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " at " + std::to_string(c.balance));
        SetBalance(c.balance);
        Step();
        EXPECT_EQ(ButtonNamed(c.name).isInteractable(), c.pressable);
    }
}

TEST_F(UpgradeButtonsTest, FractionalPriceIsComparedWithItsFraction) {
    // The button keeps 44.8 after the first chef; 44 does not cover it, 45 does.
    record().Settings.cEcoAdjust = 0.12f;
    SetBalance(40);
    Step();
    ASSERT_EQ(Press("addButton"), Press::Clicked);
    ASSERT_FLOAT_EQ(UpgradeNamed("addButton").Cost(), 44.8f);
    for (auto [balance, pressable] : std::vector<std::pair<int32_t, bool>>{{44, false}, {45, true}}) {
        SCOPED_TRACE(balance);
        SetBalance(balance);
        Step();
        EXPECT_EQ(ButtonNamed("addButton").isInteractable(), pressable);
    }
}

// The worked example of the chef price: 40 at a growth of 0.12.
TEST_F(UpgradeButtonsTest, ChefPriceGrowsInFloatsAndTheRecordKeepsItTruncated) {
    record().Settings.cEcoAdjust = 0.12f;
    struct Row {
        int32_t paid;
        float buttonPrice;
        float recordPrice;
        std::string label;
        int level;
    };
    const std::vector<Row> rows{
        {40, 44.8f, 44, "45", 1},
        {44, 50.176f, 50, "50", 2},
        {50, 56.19712f, 56, "56", 3},
    };
    const int32_t start = 10000;
    SetBalance(start);
    int32_t spent = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE("press " + std::to_string(i + 1));
        Step();
        ASSERT_EQ(Press("addButton"), Press::Clicked);
        spent += r.paid;
        EXPECT_EQ(money().moneyAmount, start - spent);
        EXPECT_EQ(record().Player.Money, start - spent);
        EXPECT_FLOAT_EQ(UpgradeNamed("addButton").Cost(), r.buttonPrice);
        EXPECT_EQ(record().chefCost, r.recordPrice);
        EXPECT_EQ(record().currChefAmount, r.level);
        Step();
        EXPECT_EQ(Label("addButtonCostText"), r.label);
        EXPECT_EQ(Label("addButtonLevelText"), "Lv." + std::to_string(r.level));
    }
    // Shown again, the button starts from the record's whole price.
    engine::SceneObject& chefButton = ButtonNamed("addButton").sceneObject();
    chefButton.setActive(false);
    chefButton.setActive(true);
    EXPECT_FLOAT_EQ(UpgradeNamed("addButton").Cost(), 56.0f);
}

TEST_F(UpgradeButtonsTest, KitchenAndRestaurantRunToTheirMaximumAndStop) {
    SetGrowth(0.5f);
    struct Case {
        std::string name;
        int presses;
        float firstPrice;
        int GameData::*level;
        float GameData::*price;
    };
    const std::vector<Case> cases{
        {"kitchenButton", 4, 150, &GameData::currKitchenLevel, &GameData::kitchenUpCost},
        {"restarauntButton", 10, 125, &GameData::currResLevel, &GameData::resUpCost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float price = c.firstPrice;
        for (int press = 1; press <= c.presses; ++press) {
            SCOPED_TRACE(press);
            SetBalance(2000000000);
            Step();
            ASSERT_TRUE(ButtonNamed(c.name).isInteractable());
            ASSERT_EQ(Press(c.name), Press::Clicked);
            EXPECT_EQ(money().moneyAmount, 2000000000 - static_cast<int32_t>(price));
            price = price + price * 0.5f;
            EXPECT_EQ(record().*c.price, std::trunc(price));
            EXPECT_EQ(record().*c.level, press);
            EXPECT_EQ(UpgradeNamed(c.name).isMaxed, press == c.presses);
        }
        SetBalance(2000000000);
        Step();
        EXPECT_EQ(Label(c.name + content::kCostLabelSuffix), "max");
        EXPECT_EQ(Label(c.name + content::kLevelLabelSuffix), "Lv." + std::to_string(c.presses));
        EXPECT_FALSE(ButtonNamed(c.name).isInteractable());
        EXPECT_EQ(Press(c.name), Press::NotInteractable);
        // Even a press that reaches the button directly buys nothing more.
        UpgradeNamed(c.name).UpgradeButtonPress();
        EXPECT_EQ(record().*c.level, c.presses);
        EXPECT_EQ(money().moneyAmount, 2000000000);
    }
    EXPECT_EQ(record().currKitchenStoves, 5);
    EXPECT_EQ(record().currResTables, 11);
}

TEST_F(UpgradeButtonsTest, GrowthFactorZeroKeepsThePrice) {
    SetGrowth(0);
    SetBalance(100000);
    for (int press = 1; press <= 5; ++press) {
        Step();
        ASSERT_EQ(Press("incomeButton"), Press::Clicked);
        EXPECT_EQ(record().incomeCost, 180);
        EXPECT_EQ(record().currIncomeLevel, press);
    }
    EXPECT_EQ(money().moneyAmount, 100000 - 5 * 180);
}

TEST_F(UpgradeButtonsTest, LargePricesUseTheMoneyAbbreviation) {
    struct Case {
        float price;
        std::string label;
    };
    const std::vector<Case> cases{{999, "999"}, {1500, "1.50K"}, {1000000, "1.00M"}, {2500000000.0f, "2.50B"}, {44.5f, "45"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The record's price, which the button shows from the next time it is shown.
        record().incomeCost = c.price;
        engine::SceneObject& button = ButtonNamed("incomeButton").sceneObject();
        button.setActive(false);
        button.setActive(true);
        Step();
        EXPECT_EQ(Label("incomeButtonCostText"), c.label);
    }
}

TEST_F(UpgradeButtonsTest, EachPressSendsOneEventToEachClientAndOneHaptic) {
    record().LevelNumber = 3;
    SetBalance(100000);
    memory->clear();
    struct Case {
        std::string button, event;
        int level;
    };
    const std::vector<Case> cases{
        {"kitchenButton", "KitchenButton", 1}, {"addButton", "ChefButton", 1},
        {"restarauntButton", "RestaurantButton", 1}, {"incomeButton", "IncomeButton", 1},
        {"kitchenButton", "KitchenButton", 2},
    };
    std::vector<std::string> expected;
    int presses = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Step();
        ASSERT_EQ(Press(c.button), Press::Clicked);
        ++presses;
        const std::string level = std::to_string(c.level);
        expected.push_back("remote-config " + c.event + " \"Level=3;UpgradeLevel=" + level + ";\"");
        expected.push_back("design-events " + c.event + ":Level=3:UpgradeLevel=: 1.0");
        EXPECT_EQ(UpgradeEvents(), expected);
        EXPECT_EQ(SelectionHaptics(), presses);
    }
}

TEST_F(UpgradeButtonsTest, NoHapticWhileVibrationIsOff) {
    record().Settings.Vibration = false;
    SetBalance(1000);
    Step();
    ASSERT_EQ(Press("addButton"), Press::Clicked);
    EXPECT_EQ(record().currChefAmount, 1);
    EXPECT_EQ(SelectionHaptics(), 0);
}

TEST_F(UpgradeButtonsTest, IncomeUpgradeRaisesTheRecordsMultiplier) {
    SetBalance(100000);
    const std::vector<std::pair<float, int>> rows{{1.1f, 1}, {1.2f, 2}, {1.3f, 3}};
    for (const auto& [income, level] : rows) {
        SCOPED_TRACE(level);
        Step();
        ASSERT_EQ(Press("incomeButton"), Press::Clicked);
        EXPECT_FLOAT_EQ(record().income, income);
        EXPECT_EQ(record().currIncomeLevel, level);
        EXPECT_EQ(UpgradeNamed("incomeButton").lvl, level);
    }
}

// Two buttons pressed in one frame were both pressable at the refresh; the second must find the money gone.
TEST_F(UpgradeButtonsTest, SecondPressInTheSameFrameDoesNotGetAFreeUpgrade) {
    SetBalance(200);
    Step();
    ASSERT_TRUE(ButtonNamed("kitchenButton").isInteractable());
    ASSERT_TRUE(ButtonNamed("restarauntButton").isInteractable());
    auto& ui = world->subsystem<engine::UiSystem>();
    ui.queuePress("kitchenButton");
    ui.queuePress("restarauntButton");
    memory->clear();
    Step();
    EXPECT_EQ(money().moneyAmount, 50);
    EXPECT_EQ(record().currKitchenLevel, 1);
    EXPECT_EQ(record().currKitchenStoves, 2);
    EXPECT_EQ(record().currResLevel, 0);
    EXPECT_EQ(record().currResTables, 1);
    EXPECT_EQ(record().resUpCost, 125);
    EXPECT_EQ(UpgradeNamed("restarauntButton").lvl, 0);
    EXPECT_EQ(UpgradeEvents().size(), 2u);  // the kitchen's pair only
    EXPECT_EQ(SelectionHaptics(), 1);
}

// An upgrade that cannot be done is not charged: nothing left to open, nothing to merge. The buttons
// are still pressable (their price is covered and they are below their maximum); the press does nothing.
TEST_F(UpgradeButtonsTest, NoChargeWhenTheUpgradeCannotBeDone) {
    // The record already has every stove and table open, at levels below the buttons' maximum.
    record().currKitchenStoves = 5;
    record().currResTables = 11;
    SetBalance(10000);
    memory->clear();
    const GameData before = record();
    for (const std::string name : {"kitchenButton", "restarauntButton"}) {
        SCOPED_TRACE(name);
        Step();
        ASSERT_TRUE(ButtonNamed(name).isInteractable());
        const int level = UpgradeNamed(name).lvl;
        const float price = UpgradeNamed(name).Cost();
        EXPECT_EQ(Press(name), Press::Clicked);
        EXPECT_EQ(money().moneyAmount, 10000);
        EXPECT_EQ(UpgradeNamed(name).lvl, level);
        EXPECT_EQ(UpgradeNamed(name).Cost(), price);
    }
    // With a single chef there is nothing to merge; the chef manager hides the button again at its next
    // physics step, so the press reaches it straight away.
    engine::SceneObject& merge = registry().mergerButton->sceneObject();
    merge.setActive(true);
    auto& mergeButton = *merge.getComponent<UpgradeButtonBase>();
    ASSERT_FALSE(mergeButton.CanDoAction());
    mergeButton.UpgradeButtonPress();
    EXPECT_EQ(money().moneyAmount, 10000);
    EXPECT_EQ(mergeButton.lvl, 1);
    EXPECT_EQ(record().currKitchenLevel, before.currKitchenLevel);
    EXPECT_EQ(record().kitchenUpCost, before.kitchenUpCost);
    EXPECT_EQ(record().currResLevel, before.currResLevel);
    EXPECT_EQ(record().resUpCost, before.resUpCost);
    EXPECT_EQ(record().mergeLevel, before.mergeLevel);
    EXPECT_EQ(record().mergeCost, before.mergeCost);
    EXPECT_TRUE(UpgradeEvents().empty());
    EXPECT_EQ(SelectionHaptics(), 0);
}

TEST_F(UpgradeButtonsTest, MergeIsOfferedWithThreeChefsOfALevelAndPaidOnce) {
    // The first chef comes free; two more make three of level 1.
    SetBalance(100000);
    EXPECT_FALSE(registry().mergerButton->sceneObject().activeSelf());
    EXPECT_FALSE(hud().upgradeSystem->CanMergeChef());
    for (int i = 0; i < 2; ++i) {
        Step();
        ASSERT_EQ(Press("addButton"), Press::Clicked);
    }
    Step(4);
    ASSERT_TRUE(registry().mergerButton->sceneObject().activeSelf());
    EXPECT_TRUE(hud().upgradeSystem->CanMergeChef());
    const int32_t balance = money().moneyAmount;
    auto& ui = world->subsystem<engine::UiSystem>();
    // Pressed twice in one frame: one merge, paid once.
    ui.queuePress("mergerButton");
    ui.queuePress("mergerButton");
    Step();
    EXPECT_EQ(money().moneyAmount, balance - 90);
    EXPECT_EQ(record().mergeLevel, 2);
    EXPECT_FALSE(hud().upgradeSystem->CanMergeChef());
    // Once the merged chef has landed there is one level-2 chef and nothing more to merge.
    Step(256);
    EXPECT_EQ(record().chefsListGlobal, (std::vector<int32_t>{0, 1, 0, 0, 0}));
    EXPECT_EQ(record().maxChefLevel, 2);
    EXPECT_FALSE(registry().mergerButton->sceneObject().activeSelf());
}

// The running income starts from the loaded record, so the first upgrade after a restart raises it.
TEST_F(UpgradeButtonsTest, IncomeGoesOnFromTheSavedMultiplierAfterAReload) {
    record().income = 1.5f;
    record().currIncomeLevel = 5;
    record().incomeCost = 300;
    record().Player.Money = 1000;
    VornGames::SaveLoadManager::DataManager().SaveData(record(), SaveLoadController::kFileName);
    OpenWorld();
    ASSERT_FLOAT_EQ(record().income, 1.5f);
    EXPECT_EQ(Label("incomeButtonLevelText"), "Lv.5");
    EXPECT_EQ(Label("incomeButtonCostText"), "300");
    ASSERT_EQ(Press("incomeButton"), Press::Clicked);
    EXPECT_FLOAT_EQ(record().income, 1.6f);
    EXPECT_EQ(record().currIncomeLevel, 6);
    EXPECT_EQ(money().moneyAmount, 700);
}

// The scripted owner buys through the buttons: always the cheapest useful one it can pay, at the
// buttons' prices, and never one whose upgrade cannot happen.
TEST_F(UpgradeButtonsTest, ScriptedOwnerPressesTheCheapestUsefulButton) {
    content::ContentOptions options;
    options.autoOwner = true;
    OpenWorld(true, options);
    SetGrowth(0.5f);
    record().currResTables = 11;  // every table open: the restaurant button is of no use
    SetBalance(130);              // chef 40 is the cheapest; the restaurant's 125 must not be bought
    memory->clear();
    Step(40);
    EXPECT_EQ(record().currChefAmount, 1);
    EXPECT_EQ(record().chefCost, 60);
    EXPECT_EQ(money().moneyAmount, 90);
    EXPECT_EQ(record().currResLevel, 0);
    // Next the chef at 60; then 30 is left and nothing is affordable.
    Step(64);
    EXPECT_EQ(record().currChefAmount, 2);
    EXPECT_EQ(money().moneyAmount, 30);
    Step(64);
    EXPECT_EQ(money().moneyAmount, 30);
    EXPECT_EQ(world->stats().get("bought.chef"), 2);
    EXPECT_EQ(world->stats().get("upgradesBought"), 2);
    EXPECT_EQ(UpgradeEvents().size(), 4u);
}

// A press of each button and the same action dispatched leave the same record, from the same start
TEST_F(UpgradeButtonsTest, AButtonPressAndItsDispatchedActionGiveTheSameRecord) {
    const std::vector<std::pair<std::string, std::string>> kinds{{"addButton", "buy-chef"},
                                                                 {"kitchenButton", "upgrade-kitchen"},
                                                                 {"restarauntButton", "upgrade-restaurant"},
                                                                 {"incomeButton", "upgrade-income"}};
    const auto run = [&](bool byButton) {
        record() = GameData{};
        OpenWorld();
        record().Settings.cEcoAdjust = 0.12f;  // a fractional price on the way
        SetBalance(5000);
        memory->clear();
        haptics.clear();
        for (int round = 0; round < 3; ++round)
            for (const auto& [button, action] : kinds) {
                Step();
                if (byButton)
                    EXPECT_EQ(Press(button), Press::Clicked) << button;
                else
                    EXPECT_TRUE(ActionDispatcher::Of(*world).Execute(action).ok()) << action;
            }
        Step();
        return std::make_tuple(Fields(record()), UpgradeEvents(), SelectionHaptics(), UpgradeNamed("addButton").Cost(),
                               Label("addButtonCostText"), Label("kitchenButtonLevelText"));
    };
    const auto pressed = run(true);
    const auto dispatched = run(false);
    EXPECT_EQ(std::get<0>(dispatched), std::get<0>(pressed));
    EXPECT_EQ(std::get<1>(dispatched), std::get<1>(pressed));
    EXPECT_EQ(std::get<1>(pressed).size(), 24u);
    EXPECT_EQ(std::get<2>(dispatched), 12);
    EXPECT_EQ(std::get<2>(pressed), 12);
    EXPECT_FLOAT_EQ(std::get<3>(dispatched), std::get<3>(pressed));
    EXPECT_FLOAT_EQ(std::get<3>(pressed), 40 * 1.12f * 1.12f * 1.12f);
    EXPECT_EQ(std::get<4>(dispatched), std::get<4>(pressed));
    EXPECT_EQ(std::get<5>(dispatched), "Lv.3");
}

}  // namespace

