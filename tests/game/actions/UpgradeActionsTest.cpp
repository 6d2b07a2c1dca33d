// The five upgrade actions on a record and a small world (UpgradeWorld): every query's answer and every
// execute's effect as one table (affordable, not affordable, maxed, nothing left to add, mid-merge, the
// add-chef and merge buttons hidden), two executes in one frame, the listeners' record of what was done,
// and a purchase whose upgrade fails after the query said yes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/actions/UpgradeAction.h"
#include "engine/io/Log.h"
#include "game/data/ActionDispatcher.h"
#include "game/restaurant/Chef.h"
#include "game/restaurant/ChefManager.h"
#include "tests/game/actions/RecordFields.h"
#include "tests/game/actions/UpgradeWorld.h"

namespace {

using actiontest::Fields;
using actiontest::UpgradeWorld;

// Three level-1 chefs (the free one and two bought) and a frame for the merge button to show.
void ThreeChefs(UpgradeWorld& w) {
    w.BuyChefs(2);
    ASSERT_TRUE(w.mergeButton->activeSelf());
}

void MidMerge(UpgradeWorld& w) {
    ThreeChefs(w);
    w.SetBalance(100000);
    ASSERT_TRUE(w.actions().Execute("merge").ok());
    ASSERT_TRUE(w.MergeRunning());
}

struct UpgradeCase {
    std::string label;
    std::string action;
    std::function<void(UpgradeWorld&)> arrange;  // after which the balance is set
    int32_t balance;
    ActionRefusal expected;
    float price;                 // the price the query names
    int GameData::*level;
    int levelAfter;              // when done
    float GameData::*cost;
    float costAfter;             // the record's whole price when done (growth 0.5)
};

TEST(UpgradeActions, QueryAndExecuteOfEveryUpgradeAsATable) {
    const auto none = [](UpgradeWorld&) {};
    const auto allStoves = [](UpgradeWorld& w) { w.data->currKitchenStoves = 5; };
    const auto allTables = [](UpgradeWorld& w) { w.data->currResTables = 11; };
    const auto kitchenMaxed = [](UpgradeWorld& w) { w.data->currKitchenLevel = 4; };
    const auto restaurantMaxed = [](UpgradeWorld& w) { w.data->currResLevel = 10; };
    const auto incomeMaxed = [](UpgradeWorld& w) { w.data->currIncomeLevel = 200; };
    const auto chefsMaxed = [](UpgradeWorld& w) { w.data->currChefAmount = 2000; };
    // Two stoves are open: three of five starter chefs wait for one, and the add-chef button hides.
    const auto starterChefsWait = [](UpgradeWorld& w) {
        w.BuyChefs(4);
        ASSERT_FALSE(w.addButton->activeSelf());
    };
    const auto threeChefs = [](UpgradeWorld& w) { ThreeChefs(w); };
    const auto midMerge = [](UpgradeWorld& w) { MidMerge(w); };
    const std::vector<UpgradeCase> cases{
        {"chef affordable", "buy-chef", none, 40, ActionRefusal::None, 40, &GameData::currChefAmount, 1, &GameData::chefCost, 60},
        {"chef not affordable", "buy-chef", none, 39, ActionRefusal::NotAffordable, 40, &GameData::currChefAmount, 0, &GameData::chefCost, 40},
        {"chef maxed", "buy-chef", chefsMaxed, 1000000, ActionRefusal::Maxed, 40, &GameData::currChefAmount, 2000, &GameData::chefCost, 40},
        {"chef while three starters wait", "buy-chef", starterChefsWait, 1000, ActionRefusal::NothingLeft, 40, &GameData::currChefAmount, 0, &GameData::chefCost, 40},
        {"chef during a merge", "buy-chef", midMerge, 1000, ActionRefusal::None, 40, &GameData::currChefAmount, 1, &GameData::chefCost, 60},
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
        UpgradeWorld w;
        c.arrange(w);
        w.SetBalance(c.balance);
        w.step();
        const GameData before = *w.data;
        const std::uint64_t doneBefore = w.actions().ExecutedCount();

        const ActionQuery q = w.actions().Query(c.action);
        EXPECT_EQ(q.reason, c.expected) << q.text;
        EXPECT_FLOAT_EQ(q.cost, c.price);
        EXPECT_EQ(q.ok(), q.text.empty()) << q.text;
        EXPECT_EQ(Fields(*w.data), Fields(before)) << "a query changes nothing";

        const ActionQuery r = w.actions().Execute(c.action);
        EXPECT_EQ(r.reason, c.expected) << r.text;
        EXPECT_EQ((*w.data).*c.level, c.levelAfter);
        EXPECT_EQ((*w.data).*c.cost, c.costAfter);
        if (c.expected == ActionRefusal::None) {
            EXPECT_EQ(w.data->Player.Money, c.balance - static_cast<int32_t>(c.price));
            EXPECT_EQ(w.actions().ExecutedCount(), doneBefore + 1);
        } else {
            // Neither the payment nor the upgrade: the whole record as it was.
            EXPECT_EQ(Fields(*w.data), Fields(before));
            EXPECT_EQ(w.actions().ExecutedCount(), doneBefore);
        }
    }
}

TEST(UpgradeActions, UpgradesTakeNoArgumentsAndUnknownNamesAreRefused) {
    UpgradeWorld w;
    w.SetBalance(100000);
    const GameData before = *w.data;
    EXPECT_EQ(w.actions().Execute("upgrade-kitchen", {"2"}).reason, ActionRefusal::BadArguments);
    const ActionQuery unknown = w.actions().Execute("buy-cook");
    EXPECT_EQ(unknown.reason, ActionRefusal::UnknownAction);
    EXPECT_EQ(unknown.text, "no action named 'buy-cook'");
    EXPECT_EQ(Fields(*w.data), Fields(before));
}

// Both executes of one frame see the balance the first left: the second is refused, not given for free.
TEST(UpgradeActions, TwoExecutesInOneFrameEachPayOrAreRefused) {
    UpgradeWorld w;
    w.SetBalance(200);
    EXPECT_TRUE(w.actions().Execute("upgrade-kitchen").ok());
    const ActionQuery second = w.actions().Execute("upgrade-restaurant");
    EXPECT_EQ(second.reason, ActionRefusal::NotAffordable);
    EXPECT_EQ(second.text, "costs 125, the balance is 50");
    EXPECT_EQ(w.data->Player.Money, 50);
    EXPECT_EQ(w.data->currResLevel, 0);
    EXPECT_EQ(w.data->currResTables, 1);

    // The same upgrade twice in one frame pays the grown price the second time; with no button shown, each
    // purchase starts from the record's whole price (337, not 337.5).
    w.SetBalance(1000);
    EXPECT_TRUE(w.actions().Execute("upgrade-kitchen").ok());
    EXPECT_TRUE(w.actions().Execute("upgrade-kitchen").ok());
    EXPECT_EQ(w.data->Player.Money, 1000 - 225 - 337);
    EXPECT_EQ(w.data->currKitchenLevel, 3);
    EXPECT_EQ(w.data->currKitchenStoves, 4);
    EXPECT_EQ(w.data->kitchenUpCost, std::trunc(337.0f * 1.5f));
    // And the merge twice in one frame: one merge, paid once.
    ThreeChefs(w);
    const int32_t balance = w.data->Player.Money;
    EXPECT_TRUE(w.actions().Execute("merge").ok());
    EXPECT_EQ(w.actions().Execute("merge").reason, ActionRefusal::MergeUnderWay);
    EXPECT_EQ(w.data->Player.Money, balance - 90);
    EXPECT_EQ(w.data->mergeLevel, 2);
}

TEST(UpgradeActions, ListenersHearEachDoneActionWithItsFrameAndNotTheRefusedOnes) {
    UpgradeWorld w;
    std::vector<ExecutedAction> heard;
    const int id = w.actions().AddListener([&heard](const ExecutedAction& a) { heard.push_back(a); });
    w.SetBalance(160);
    ASSERT_TRUE(w.actions().Execute("buy-chef").ok());
    const std::uint64_t frame = w.world.time().frameCount;
    EXPECT_FALSE(w.actions().Execute("upgrade-income").ok());  // 120 left, income costs 180
    w.step();
    EXPECT_TRUE(w.actions().Execute("tune", {"cEcoAdjust", "0.25"}).ok());
    w.actions().RemoveListener(id);
    EXPECT_TRUE(w.actions().Execute("tune", {"cEcoAdjust", "0.5"}).ok());
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].name, "buy-chef");
    EXPECT_TRUE(heard[0].args.empty());
    EXPECT_EQ(heard[0].frame, frame);
    EXPECT_EQ(heard[1].name, "tune");
    EXPECT_EQ(heard[1].args, (ActionArgs{"cEcoAdjust", "0.25"}));
    EXPECT_EQ(heard[1].frame, frame + 1);
}

// The add-chef button hides while three starter chefs wait for a stove, and shows again only when the
// chef manager looks again (after a purchase or a merge): the action refuses for exactly as long.
TEST(UpgradeActions, BuyChefIsRefusedWhileTheAddChefButtonIsHidden) {
    UpgradeWorld w;
    w.SetBalance(100000);
    w.BuyChefs(4);  // five starters, two of them at the two open stoves
    ASSERT_FALSE(w.addButton->activeSelf());
    const ActionQuery hidden = w.actions().Query("buy-chef");
    EXPECT_EQ(hidden.reason, ActionRefusal::NothingLeft);
    EXPECT_EQ(hidden.text, "three starter chefs already wait for a stove");
    EXPECT_FALSE(w.actions().Execute("buy-chef").ok());
    EXPECT_EQ(w.data->currChefAmount, 0);

    // A stove opens and one of them takes it; the button stays as the chef manager left it, and so does
    // the action.
    ASSERT_TRUE(w.actions().Execute("upgrade-kitchen").ok());
    w.step();
    ASSERT_FALSE(w.addButton->activeSelf());
    EXPECT_EQ(w.actions().Query("buy-chef").reason, ActionRefusal::NothingLeft);

    // A merge makes the chef manager look again: two starters wait now, the button shows, the chef sells.
    ASSERT_TRUE(w.actions().Execute("merge").ok());
    ASSERT_TRUE(w.stepUntil([&] { return w.addButton->activeSelf(); }));
    EXPECT_TRUE(w.actions().Execute("buy-chef").ok());
    EXPECT_EQ(w.data->currChefAmount, 1);
}

// After a merge has landed the merge button shows again at the next fixed step; until then the merge is
// refused even with three more chefs to merge.
TEST(UpgradeActions, MergeIsRefusedUntilTheMergeButtonShowsAgain) {
    UpgradeWorld w;
    w.SetBalance(100000);
    w.BuyChefs(5);  // six starters: two merges
    ASSERT_TRUE(w.actions().Execute("merge").ok());
    bool sawHidden = false;
    ASSERT_TRUE(w.stepUntil([&] {
        if (w.MergeRunning()) return false;
        if (!w.mergeButton->activeSelf()) {
            sawHidden = true;
            const ActionQuery q = w.actions().Query("merge");
            EXPECT_EQ(q.reason, ActionRefusal::NothingLeft) << "the button is hidden";
        }
        return w.mergeButton->activeSelf();
    }));
    EXPECT_TRUE(sawHidden) << "the frames between the landing and the button were seen";
    EXPECT_TRUE(w.actions().Execute("merge").ok());
}

// While a merge runs (its chefs flying together, then the merged chef landing) the merge button stays
// hidden every frame, so a player never sees it; should a frame show it anyway (here the chef manager is
// told to look again mid-merge, with three more chefs to merge), the action still refuses: a merge asked
// for while one runs is neither counted as done nor paid.
TEST(UpgradeActions, AMergeAskedForWhileOneRunsIsRefusedEvenWithTheButtonShown) {
    UpgradeWorld w;
    w.SetBalance(100000);
    w.BuyChefs(5);  // six starters: two merges' worth
    ASSERT_TRUE(w.actions().Execute("merge").ok());
    ASSERT_TRUE(w.MergeRunning());
    ASSERT_TRUE(w.stepUntil([&] {
        if (!w.MergeRunning()) return true;
        EXPECT_FALSE(w.manager->MergeOpen()) << "the button shows during a merge";
        return false;
    }));

    ASSERT_TRUE(w.stepUntil([&] { return w.mergeButton->activeSelf(); }));
    ASSERT_TRUE(w.actions().Execute("merge").ok());
    w.BuyChefs(3);  // three more starters to merge
    bool sawFlying = false, sawLanding = false;
    ASSERT_TRUE(w.stepUntil([&] {
        if (!w.MergeRunning()) return true;
        w.manager->enableMergeButton = true;  // the next fixed step shows the button
        if (!w.manager->MergeOpen()) return false;
        (w.manager->mergeRunning() ? sawFlying : sawLanding) = true;
        const GameData before = *w.data;
        const std::uint64_t done = w.actions().ExecutedCount();
        const ActionQuery q = w.actions().Query("merge");
        EXPECT_EQ(q.reason, ActionRefusal::MergeUnderWay) << q.text;
        EXPECT_EQ(w.actions().Execute("merge").reason, ActionRefusal::MergeUnderWay);
        EXPECT_EQ(w.actions().ExecutedCount(), done) << "counted as done";
        EXPECT_EQ(Fields(*w.data), Fields(before)) << "paid or recorded";
        return false;
    }));
    EXPECT_TRUE(sawFlying) << "asked while the chefs fly together";
    EXPECT_TRUE(sawLanding) << "asked while the merged chef lands";
}

// Apply is only ever called right after a query that said yes; if the upgrade fails after all (here the
// chef template is gone by then), nothing is charged and nothing is recorded.
TEST(UpgradeActions, AnUpgradeThatFailsAfterTheQuerySaidYesIsNotPaidFor) {
    UpgradeWorld w;
    w.SetBalance(100);
    UpgradeAction action(UpgradeTrack::Chef());
    const ActionQuery yes = action.Query(w.state(), w.world, {});
    ASSERT_TRUE(yes.ok()) << yes.text;
    const GameData before = *w.data;
    w.manager->chefPrefab = nullptr;
    EXPECT_FALSE(action.Apply(w.state(), w.world, {}, yes));
    EXPECT_EQ(w.data->Player.Money, 100);
    EXPECT_EQ(Fields(*w.data), Fields(before));
    EXPECT_TRUE(engine::Log::contains("ChefButton: the upgrade did not happen; nothing was charged"));
}

}  // namespace
