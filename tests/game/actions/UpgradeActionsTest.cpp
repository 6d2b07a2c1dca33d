// The five upgrade actions in the real restaurant scene: every query's answer and every execute's effect
// as one table (affordable, not affordable, maxed, nothing left to add, mid-merge), two executes in one
// frame, the listener's record of what was done, and a button press against the same action dispatched.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/ActionDispatcher.h"
#include "game/actions/UpgradeAction.h"
#include "game/restaurant/Chef.h"
#include "game/restaurant/ChefManager.h"
#include "tests/game/actions/RecordFields.h"
#include "tests/game/economy/RestaurantHudWorld.h"

namespace {

using Press = engine::UiSystem::PressResult;

using actiontest::Fields;

class UpgradeActionsTest : public hudtest::RestaurantHudTest {
protected:
    ActionDispatcher& actions() { return ActionDispatcher::Of(*world); }

    // Two more level-1 chefs beside the free one, and a frame for the merge button to show.
    void ThreeChefs() {
        SetBalance(100000);
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(actions().Execute("buy-chef").ok());
        Step(4);
    }
    // A button shown again takes its level and price from the record.
    void ShowAgain(const std::string& button) {
        engine::SceneObject& o = ButtonNamed(button).sceneObject();
        o.setActive(false);
        o.setActive(true);
    }
    bool MergeRunning() {
        for (const auto& chef : world->findObjectOfType<ChefManager>()->chefsList)
            if (chef && chef->currentChefState == Chef::ChefState::Merging) return true;
        return false;
    }
};

struct UpgradeCase {
    std::string label;
    std::string action;
    std::function<void()> arrange;  // after which the balance is set
    int32_t balance;
    ActionRefusal expected;
    float price;                 // the price the query names
    int GameData::*level;
    int levelAfter;              // when done
    float GameData::*cost;
    float costAfter;             // the record's whole price when done (growth 0.5)
};

TEST_F(UpgradeActionsTest, QueryAndExecuteOfEveryUpgradeAsATable) {
    auto none = [] {};
    auto allStoves = [this] { record().currKitchenStoves = 5; };
    auto allTables = [this] { record().currResTables = 11; };
    auto kitchenMaxed = [this] {
        record().currKitchenLevel = 4;
        ShowAgain("kitchenButton");
    };
    auto restaurantMaxed = [this] {
        record().currResLevel = 10;
        ShowAgain("restarauntButton");
    };
    auto incomeMaxed = [this] {
        record().currIncomeLevel = 200;
        ShowAgain("incomeButton");
    };
    auto chefsMaxed = [this] {
        record().currChefAmount = 2000;
        ShowAgain("addButton");
    };
    auto threeChefs = [this] { ThreeChefs(); };
    auto midMerge = [this] {
        ThreeChefs();
        ASSERT_TRUE(actions().Execute("merge").ok());
        ASSERT_TRUE(MergeRunning());
    };
    const std::vector<UpgradeCase> cases{
        {"chef affordable", "buy-chef", none, 40, ActionRefusal::None, 40, &GameData::currChefAmount, 1, &GameData::chefCost, 60},
        {"chef not affordable", "buy-chef", none, 39, ActionRefusal::NotAffordable, 40, &GameData::currChefAmount, 0, &GameData::chefCost, 40},
        {"chef maxed", "buy-chef", chefsMaxed, 1000000, ActionRefusal::Maxed, 40, &GameData::currChefAmount, 2000, &GameData::chefCost, 40},
        {"chef during a merge", "buy-chef", midMerge, 1000, ActionRefusal::None, 90, &GameData::currChefAmount, 3, &GameData::chefCost, 135},
        {"kitchen affordable", "upgrade-kitchen", none, 150, ActionRefusal::None, 150, &GameData::currKitchenLevel, 1, &GameData::kitchenUpCost, 225},
        {"kitchen not affordable", "upgrade-kitchen", none, 149, ActionRefusal::NotAffordable, 150, &GameData::currKitchenLevel, 0, &GameData::kitchenUpCost, 150},
        {"kitchen nothing left", "upgrade-kitchen", allStoves, 1000, ActionRefusal::NothingLeft, 150, &GameData::currKitchenLevel, 0, &GameData::kitchenUpCost, 150},
        {"kitchen maxed", "upgrade-kitchen", kitchenMaxed, 1000, ActionRefusal::Maxed, 150, &GameData::currKitchenLevel, 4, &GameData::kitchenUpCost, 150},
        {"restaurant affordable", "upgrade-restaurant", none, 125, ActionRefusal::None, 125, &GameData::currResLevel, 1, &GameData::resUpCost, 187},
        {"restaurant not affordable", "upgrade-restaurant", none, 0, ActionRefusal::NotAffordable, 125, &GameData::currResLevel, 0, &GameData::resUpCost, 125},
        {"restaurant nothing left", "upgrade-restaurant", allTables, 1000, ActionRefusal::NothingLeft, 125, &GameData::currResLevel, 0, &GameData::resUpCost, 125},
        {"restaurant maxed", "upgrade-restaurant", restaurantMaxed, 1000, ActionRefusal::Maxed, 125, &GameData::currResLevel, 10, &GameData::resUpCost, 125},
        {"income affordable", "upgrade-income", none, 180, ActionRefusal::None, 180, &GameData::currIncomeLevel, 1, &GameData::incomeCost, 270},
        {"income not affordable", "upgrade-income", none, 179, ActionRefusal::NotAffordable, 180, &GameData::currIncomeLevel, 0, &GameData::incomeCost, 180},
        {"income maxed", "upgrade-income", incomeMaxed, 1000, ActionRefusal::Maxed, 180, &GameData::currIncomeLevel, 200, &GameData::incomeCost, 180},
        {"merge nothing to merge", "merge", none, 1000, ActionRefusal::NothingLeft, 90, &GameData::mergeLevel, 1, &GameData::mergeCost, 90},
        {"merge affordable", "merge", threeChefs, 90, ActionRefusal::None, 90, &GameData::mergeLevel, 2, &GameData::mergeCost, 135},
        {"merge not affordable", "merge", threeChefs, 89, ActionRefusal::NotAffordable, 90, &GameData::mergeLevel, 1, &GameData::mergeCost, 90},
        {"kitchen during a merge", "upgrade-kitchen", midMerge, 1000, ActionRefusal::None, 150, &GameData::currKitchenLevel, 1, &GameData::kitchenUpCost, 225},
        {"income during a merge", "upgrade-income", midMerge, 1000, ActionRefusal::None, 180, &GameData::currIncomeLevel, 1, &GameData::incomeCost, 270},
        {"merge during a merge", "merge", midMerge, 1000, ActionRefusal::MergeUnderWay, 135, &GameData::mergeLevel, 2, &GameData::mergeCost, 135},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.label);
        record() = GameData{};
        OpenWorld();
        SetGrowth(0.5f);
        c.arrange();
        SetGrowth(0.5f);
        SetBalance(c.balance);
        Step();
        const GameData before = record();
        const std::uint64_t doneBefore = actions().ExecutedCount();

        const ActionQuery q = actions().Query(c.action);
        EXPECT_EQ(q.reason, c.expected) << q.text;
        EXPECT_FLOAT_EQ(q.cost, c.price);
        EXPECT_EQ(q.ok(), q.text.empty()) << q.text;
        EXPECT_EQ(Fields(record()), Fields(before)) << "a query changes nothing";

        const ActionQuery r = actions().Execute(c.action);
        EXPECT_EQ(r.reason, c.expected) << r.text;
        EXPECT_EQ(record().*c.level, c.levelAfter);
        EXPECT_EQ(record().*c.cost, c.costAfter);
        if (c.expected == ActionRefusal::None) {
            EXPECT_EQ(money().moneyAmount, c.balance - static_cast<int32_t>(c.price));
            EXPECT_EQ(record().Player.Money, money().moneyAmount);
            EXPECT_EQ(actions().ExecutedCount(), doneBefore + 1);
        } else {
            // Neither the payment nor the upgrade: the whole record as it was.
            EXPECT_EQ(Fields(record()), Fields(before));
            EXPECT_EQ(money().moneyAmount, c.balance);
            EXPECT_EQ(actions().ExecutedCount(), doneBefore);
        }
    }
}

TEST_F(UpgradeActionsTest, UpgradesTakeNoArgumentsAndUnknownNamesAreRefused) {
    SetBalance(100000);
    Step();
    const GameData before = record();
    EXPECT_EQ(actions().Execute("upgrade-kitchen", {"2"}).reason, ActionRefusal::BadArguments);
    const ActionQuery unknown = actions().Execute("buy-cook");
    EXPECT_EQ(unknown.reason, ActionRefusal::UnknownAction);
    EXPECT_EQ(unknown.text, "no action named 'buy-cook'");
    EXPECT_EQ(Fields(record()), Fields(before));
}

// Both executes of one frame see the balance the first left: the second is refused, not given for free.
TEST_F(UpgradeActionsTest, TwoExecutesInOneFrameEachPayOrAreRefused) {
    SetGrowth(0.5f);
    SetBalance(200);
    Step();
    EXPECT_TRUE(actions().Execute("upgrade-kitchen").ok());
    const ActionQuery second = actions().Execute("upgrade-restaurant");
    EXPECT_EQ(second.reason, ActionRefusal::NotAffordable);
    EXPECT_EQ(second.text, "costs 125, the balance is 50");
    EXPECT_EQ(money().moneyAmount, 50);
    EXPECT_EQ(record().currResLevel, 0);
    EXPECT_EQ(record().currResTables, 1);

    // The same upgrade twice in one frame pays the grown price the second time.
    SetBalance(1000);
    EXPECT_TRUE(actions().Execute("upgrade-kitchen").ok());
    EXPECT_TRUE(actions().Execute("upgrade-kitchen").ok());
    EXPECT_EQ(money().moneyAmount, 1000 - 225 - 337);
    EXPECT_EQ(record().currKitchenLevel, 3);
    EXPECT_EQ(record().currKitchenStoves, 4);
    EXPECT_EQ(record().kitchenUpCost, std::trunc(337.5f * 1.5f));
    // And the merge twice in one frame: one merge, paid once.
    ThreeChefs();
    const int32_t balance = money().moneyAmount;
    EXPECT_TRUE(actions().Execute("merge").ok());
    EXPECT_EQ(actions().Execute("merge").reason, ActionRefusal::MergeUnderWay);
    EXPECT_EQ(money().moneyAmount, balance - 90);
    EXPECT_EQ(record().mergeLevel, 2);
}

TEST_F(UpgradeActionsTest, ListenersHearEachDoneActionWithItsFrameAndNotTheRefusedOnes) {
    std::vector<ExecutedAction> heard;
    const int id = actions().AddListener([&heard](const ExecutedAction& a) { heard.push_back(a); });
    SetBalance(160);
    Step();
    ASSERT_EQ(Press("addButton"), Press::Clicked);  // a button goes through the same dispatch
    const std::uint64_t frame = world->time().frameCount;
    EXPECT_TRUE(actions().Execute("upgrade-income").ok() == false);  // 120 left, income costs 180
    Step();
    EXPECT_TRUE(actions().Execute("tune", {"cEcoAdjust", "0.25"}).ok());
    actions().RemoveListener(id);
    EXPECT_TRUE(actions().Execute("tune", {"cEcoAdjust", "0.5"}).ok());
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].name, "buy-chef");
    EXPECT_TRUE(heard[0].args.empty());
    EXPECT_EQ(heard[0].frame, frame);
    EXPECT_EQ(heard[1].name, "tune");
    EXPECT_EQ(heard[1].args, (ActionArgs{"cEcoAdjust", "0.25"}));
    EXPECT_EQ(heard[1].frame, frame + 1);
}

// A press of each button and the same action dispatched leave the same record, from the same star
TEST_F(UpgradeActionsTest, AButtonPressAndItsDispatchedActionGiveTheSameRecord) {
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
                    EXPECT_TRUE(actions().Execute(action).ok()) << action;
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
