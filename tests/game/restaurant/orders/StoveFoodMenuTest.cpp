/*
 * Checks how dishes read their tuning lists, what a cooked order keeps of its order, how stove
 * smoke plays, and which HUD the global registry points to. Each test gets a fresh OrdersFixture,
 * so its world and three dish templates are its own. The log and the HUD reference are static and
 * shared by the tests, so the log-counting test clears recent lines before each case it measures.
 */
#include <string>
#include <vector>

#include "engine/fx/ParticleEffect.h"
#include "game/flow/MyUiManager.h"
#include "tests/game/restaurant/orders/OrdersFixture.h"

namespace orders_test {
namespace {

using DishDataTest = OrdersFixture;

// Counts lines, not occurrences: a line holding the fragment twice still adds one. It sees only
// what the log has kept since the last clearRecent.
int LinesWith(const std::string& fragment) {
    int n = 0;
    for (const std::string& line : engine::Log::recent()) n += line.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

struct TuningCase {
    int index;
    std::vector<float> list;
    float expected;
    // True when the first read must log exactly one line naming the dish; false when it must log
    // none.
    bool logs;
};

TEST_F(DishDataTest, TuningValuesReadTheDishsEntryAndSurviveBadIndexes) {
    // The dish index counts from one, so index 1 reads list[0] and index 5 reads list[4] of a
    // five-entry list.
    const std::vector<TuningCase> cases{
        {1, {10, 20, 30, 40, 50}, 10, false},
        {5, {10, 20, 30, 40, 50}, 50, false},
        {3, {10, 20, 30, 40, 50}, 30, false},
        {6, {10, 20, 30, 40, 50}, 50, true},   // past the end: the last entry
        {0, {10, 20, 30, 40, 50}, 10, true},   // before the start: the first entry
        {-4, {10, 20, 30}, 10, true},
        {2, {}, 7, true},                      // empty list: the caller's fallback
    };
    int n = 0;
    for (const TuningCase& c : cases) {
        SCOPED_TRACE(c.index);
        SceneObject& tpl = world.createTemplate("Dish" + std::to_string(++n));
        Food& food = tpl.addComponent<Food>();
        food.index = c.index;
        // The quotes belong to the fragment, so 'Dish1' cannot match a longer name such as
        // 'Dish12'.
        const std::string name = "'Dish" + std::to_string(n) + "'";
        // Cleared once per case and not between the two reads, so the second count also covers the
        // first read and proves that the repeat logged nothing.
        engine::Log::clearRecent();
        EXPECT_FLOAT_EQ(food.TuningValue(c.list, "sellPrice", 7), c.expected);
        EXPECT_EQ(LinesWith(name), c.logs ? 1 : 0);
        EXPECT_FLOAT_EQ(food.TuningValue(c.list, "sellPrice", 7), c.expected);
        EXPECT_EQ(LinesWith(name), c.logs ? 1 : 0) << "one line, not one per frame";
    }
}

TEST_F(DishDataTest, TheStarterDishIsTheFirstMenuEntry) {
    EXPECT_EQ(menu->StarterFood(), dishes['S']);
    FoodMenu empty;
    engine::Log::clearRecent();
    EXPECT_EQ(empty.StarterFood(), nullptr);
}

TEST_F(DishDataTest, CookedOrderCopiesTheOrderAtThatMoment) {
    Customer& x = makeCustomer("X");
    auto o = cookedOrder('P', &x);
    CookedOrder co(o, pos[1]);
    // Changing the order after the copy shows that the record holds its own customer reference: co
    // must still point to X.
    o->customer = nullptr;
    EXPECT_EQ(co.cookedFood.get(), dishes['P']);
    EXPECT_EQ(co.customer.get(), &x);
    EXPECT_EQ(co.posAtTable.get(), pos[1]);
    EXPECT_EQ(co.foodInstance.get(), o->foodInstance.get());
}

TEST_F(DishDataTest, StoveSmokeStartsAndStopsWithoutLeavingTheStove) {
    SceneObject& stoveObject = world.createObject("Stove");
    Stove& stove = stoveObject.addComponent<Stove>();
    SceneObject& smokeObject = world.createObject("Smoke", &stoveObject.transform());
    // Kept inactive while the effect is configured, so playOnEnable is already false when the
    // object is switched on.
    smokeObject.setActive(false);
    auto& smoke = smokeObject.addComponent<engine::ParticleEffect>();
    smoke.loop = true;
    smoke.playOnEnable = false;
    smoke.duration = 0.5f;
    smokeObject.setActive(true);
    stove.smokePs = &smoke;

    stove.PlaySmoke(false);  // not smoking: nothing happens
    EXPECT_FALSE(smoke.isPlaying());
    EXPECT_TRUE(smokeObject.activeSelf());
    stove.PlaySmoke(true);
    // 120 frames are 2 s, four times the 0.5 s duration, so smoke that still plays must have
    // looped.
    for (int i = 0; i < 120; ++i) world.step(1.0f / 60);
    EXPECT_TRUE(smoke.isPlaying()) << "smoke plays as long as the dish cooks";
    stove.PlaySmoke(false);
    EXPECT_FALSE(smoke.isPlaying());
    // Stopping ends the effect only; the smoke object and the stove must both stay active.
    EXPECT_TRUE(smokeObject.activeSelf());
    EXPECT_TRUE(stoveObject.activeSelf());

    SceneObject& bareObject = world.createObject("BareStove");
    Stove& noSmoke = bareObject.addComponent<Stove>();
    noSmoke.PlaySmoke(true);  // no effect authored: logged, no crash
    noSmoke.PlaySmoke(false);
}

TEST_F(DishDataTest, HudRegistryIsTheLastOneCreatedAndReadsNoneOnceDestroyed) {
    SceneObject& first = world.createObject("HUD1");
    MyUiManager& a = first.addComponent<MyUiManager>();
    EXPECT_EQ(MyUiManager::instance.get(), &a);
    SceneObject& second = world.createObject("HUD2");
    MyUiManager& b = second.addComponent<MyUiManager>();
    EXPECT_EQ(MyUiManager::instance.get(), &b);
    // The first HUD is still alive here, yet the registry must read null: it does not fall back to
    // an earlier one.
    world.destroy(second);
    world.step(1.0f / 60);
    EXPECT_EQ(MyUiManager::instance.get(), nullptr);
}

TEST_F(DishDataTest, HudRegistryCloneKeepsItsWidgetsInsideTheCopy) {
    SceneObject& tpl = world.createTemplate("Hud");
    MyUiManager& hud = tpl.addComponent<MyUiManager>();
    SceneObject& add = world.createObject("AddButton", &tpl.transform());
    hud.addButton = &add.addComponent<engine::Button>();
    SceneObject& hint = world.createObject("TapToSpeedUp", &tpl.transform());
    hud.taptospeedup = &hint;
    // The template's references point to its own children, so the copy's must be redirected to the
    // children cloned with it. Otherwise the live HUD would drive the template's widgets.
    SceneObject& copy = world.instantiate(tpl);
    MyUiManager* live = copy.getComponent<MyUiManager>();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(MyUiManager::instance.get(), live);
    EXPECT_EQ(&live->addButton->sceneObject(), copy.findChild("AddButton"));
    EXPECT_EQ(live->taptospeedup.get(), copy.findChild("TapToSpeedUp"));
}

}  // namespace
}  // namespace orders_test
