/*
 * Drives a money manager through reading, adding, paying and comparing a balance that lives in the
 * shared game record, and checks the text label that shows it. The fixture puts a fresh record in
 * place before a test, and makeManager then builds a label and a manager and steps one frame. The
 * table tests call makeManager once per row without clearing the world, so managers of earlier
 * rows live on beside the new one and read the same record. A direct write to the record needs a
 * frame before the label is read; AddMoney and SubMoney do not.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/data/GlobalVariables.h"
#include "game/economy/MoneyManager.h"

namespace {

// 2147483647 has no exact float: the nearest is 2147483648, one more than a balance can hold. The
// price rows near this end depend on that.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
// Every ordered comparison with NaN is false, so a check written as "refuse if the balance is
// below the price" would let it through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class MoneyManagerTest : public ::testing::Test {
protected:
    // The record is global and would otherwise carry its balance from one test into the next.
    void SetUp() override {
        GlobalVariables::GameData = std::make_shared<GameData>();
    }

    // A money manager with its label, past its first frame, holding `balance`.
    MoneyManager& makeManager(int32_t balance) {
        // The guard serves the test that removes the record before calling this. The balance goes
        // in before the manager exists, so the first frame already shows it.
        if (GlobalVariables::GameData) GlobalVariables::GameData->Player.Money = balance;
        label = &world.createObject("MoneyText").addComponent<engine::Text>();
        MoneyManager& m = world.createObject("MoneyManager").addComponent<MoneyManager>();
        // Must be set before the step below, or the first frame has no label to write to.
        m.moneyText = label;
        world.step(1.f / 60);
        return m;
    }
    // Reads the record past the manager, so a test can compare the two. It needs a record to be
    // present.
    int32_t savedMoney() const { return GlobalVariables::GameData->Player.Money; }

    engine::World world;
    engine::Text* label = nullptr;

private:
};

}  // namespace

// The balance is the record's: the manager reads it there and shows it from its first frame on, and
// again whenever it changes, whoever changed it.
TEST_F(MoneyManagerTest, TheBalanceIsTheRecordsAndTheLabelFollowsIt) {
    GlobalVariables::GameData->Player.Money = 1250;
    label = &world.createObject("MoneyText").addComponent<engine::Text>();
    MoneyManager& m = world.createObject("MoneyManager").addComponent<MoneyManager>();
    m.moneyText = label;
    // No frame has run yet: the amount is read straight from the record, while the label waits for
    // the step.
    EXPECT_EQ(m.moneyAmount, 1250);
    world.step(1.f / 60);
    EXPECT_EQ(label->text(), "1.25K");
    GlobalVariables::GameData->Player.Money = 999;
    EXPECT_EQ(m.moneyAmount, 999);
    world.step(1.f / 60);
    EXPECT_EQ(label->text(), "999");
}

// A sum outside the int32_t range stops at the nearer end: 2147483547 + 101 would be 2147483648
// and stays at 2147483647.
TEST_F(MoneyManagerTest, AddMoneyMirrorsIntoTheRecordAndSaturatesAtTheEnds) {
    struct Case {
        int32_t start;
        int32_t amount;
        int32_t expected;
        std::string label;
    };
    // The labels switch to two decimals and a unit from 1000 up, while negative balances are
    // written out in full, even the lowest one.
    const std::vector<Case> cases{
        {0, 5, 5, "5"},
        {995, 5, 1000, "1.00K"},
        {10, -15, -5, "-5"},  // no lower bound within the range
        {0, 100000, 100000, "100.00K"},
        {kMax - 100, 100, kMax, "2.15B"},
        {kMax - 100, 101, kMax, "2.15B"},  // would wrap to the most negative value
        {kMax, kMax, kMax, "2.15B"},
        {kMin + 5, -10, kMin, "-2147483648"},
        {100, kMin, kMin + 100, "-2147483548"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.amount));
        MoneyManager& m = makeManager(c.start);
        m.AddMoney(c.amount);
        EXPECT_EQ(m.moneyAmount, c.expected);
        EXPECT_EQ(savedMoney(), c.expected);
        // No frame runs after AddMoney, so it has to refresh the label itself.
        EXPECT_EQ(label->text(), c.label);
    }
}

// The full price decides whether the balance covers it, but just its whole part is taken: 50
// covers 44.8 and keeps 50 - 44 = 6, while 50.5 is refused although its whole part is 50.
TEST_F(MoneyManagerTest, SubMoneyPaysOnlyWhenTheBalanceCoversThePrice) {
    struct Case {
        int32_t start;
        float cash;
        bool paid;
        int32_t expected;
    };
    // Above 16777216 floats are two apart, so 16777219 turns into 16777220 as a float and would
    // seem to cover that price, leaving -1. A huge negative price such as -1e30 credits up to the
    // maximum, yet minus infinity is refused like NaN.
    const std::vector<Case> cases{
        {50, 44.8f, true, 6},  // the fraction is dropped
        {50, 50.5f, false, 50},
        {50, 50.f, true, 0},
        {50, 0.f, true, 50},
        {16777219, 16777220.f, false, 16777219},  // equal once both are floats
        {16777220, 16777220.f, true, 0},
        {16777221, 16777220.f, true, 1},
        {kMax, 2147483647.f, false, kMax},  // that float is 2147483648
        {kMax, 2147483520.f, true, 127},
        {-5, 1.f, false, -5},
        {10, -2.5f, true, 12},  // a negative price credits its whole part
        {kMax - 1, -5.f, true, kMax},
        {10, -1e30f, true, kMax},
        {10, kNaN, false, 10},
        {10, kInf, false, 10},
        {10, -kInf, false, 10},
        {10, 3e38f, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " - " + std::to_string(c.cash));
        MoneyManager& m = makeManager(c.start);
        const std::string labelBefore = label->text();
        EXPECT_EQ(m.SubMoney(c.cash), c.paid);
        EXPECT_EQ(m.moneyAmount, c.expected);
        EXPECT_EQ(savedMoney(), c.expected);
        if (!c.paid) {
            EXPECT_EQ(label->text(), labelBefore);
        }
    }
}

// The unit is picked before rounding: 999999 is below a million, so it reads 1000.00K and not
// 1.00M. The next payment drops its half and takes 999, leaving 999000.
TEST_F(MoneyManagerTest, PaymentRefreshesTheLabel) {
    MoneyManager& m = makeManager(1000000);
    EXPECT_EQ(label->text(), "1.00M");
    ASSERT_TRUE(m.SubMoney(1.f));
    EXPECT_EQ(label->text(), "1000.00K");
    ASSERT_TRUE(m.SubMoney(999.5f));
    EXPECT_EQ(label->text(), "999.00K");
    ASSERT_TRUE(m.SubMoney(998001.f));
    EXPECT_EQ(label->text(), "999");
}

// Follows the same exact comparison as SubMoney, without rounding the price: -3 covers -3.5 but
// not -2.5. Asking must leave the balance as it was.
TEST_F(MoneyManagerTest, HasMoneyComparesExactly) {
    struct Case {
        int32_t balance;
        float cash;
        bool has;
    };
    const std::vector<Case> cases{
        {50, 50.f, true},         {50, 49.9f, true},   {50, 50.5f, false}, {16777219, 16777220.f, false},
        {0, -0.5f, true},         {-3, -3.5f, true},   {-3, -2.5f, false}, {10, kNaN, false},
        {kMax, 2147483647.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " vs " + std::to_string(c.cash));
        MoneyManager& m = makeManager(c.balance);
        EXPECT_EQ(m.HasMoney(c.cash), c.has);
        EXPECT_EQ(m.moneyAmount, c.balance);
    }
}

TEST_F(MoneyManagerTest, InstanceIsTheLastCreatedAndReadsNoneOnceDestroyed) {
    MoneyManager& first = makeManager(0);
    EXPECT_EQ(MoneyManager::instance.get(), &first);
    engine::SceneObject& second = world.createObject("MoneyManager2");
    MoneyManager& other = second.addComponent<MoneyManager>();
    EXPECT_EQ(MoneyManager::instance.get(), &other);
    world.destroy(second);
    world.step(1.f / 60);
    // The first manager is still in the world, but instance does not fall back to it.
    EXPECT_EQ(MoneyManager::instance.get(), nullptr);
}

// Without a record there is no balance to change: it reads 0, and the record that comes later is shown.
TEST_F(MoneyManagerTest, WithoutARecordItShowsZeroAndSaysSo) {
    // Has to come before makeManager, since the message is expected from a manager that starts
    // without a record. The log is cleared so that a message from an earlier test cannot satisfy
    // the check.
    GlobalVariables::GameData.reset();
    engine::Log::clearRecent();
    MoneyManager& m = makeManager(0);
    EXPECT_TRUE(engine::Log::contains("no game record"));
    EXPECT_EQ(m.moneyAmount, 0);
    // The amount is dropped, not kept for later: the 7 read at the end is the new record's own.
    m.AddMoney(7);
    EXPECT_EQ(m.moneyAmount, 0);
    EXPECT_EQ(label->text(), "0");
    GlobalVariables::GameData = std::make_shared<GameData>();
    GlobalVariables::GameData->Player.Money = 7;
    world.step(1.f / 60);
    EXPECT_EQ(m.moneyAmount, 7);
    EXPECT_EQ(label->text(), "7");
}

// moneyText stays unset, so the frame, the credit and the payment each have to cope without a
// label: 20 + 5 - 3 = 22.
TEST_F(MoneyManagerTest, WithoutALabelTheBalanceStillChanges) {
    GlobalVariables::GameData->Player.Money = 20;
    MoneyManager& m = world.createObject("MoneyManager").addComponent<MoneyManager>();
    world.step(1.f / 60);
    m.AddMoney(5);
    EXPECT_TRUE(m.SubMoney(3.f));
    EXPECT_EQ(m.moneyAmount, 22);
    EXPECT_EQ(savedMoney(), 22);
}
