// Moving a tuning slider writes its record field at once; the price sliders also recompute the current
// price from the new base.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/data/ActionDispatcher.h"
#include "tests/game/tools/TuningTestScene.h"

using namespace tuningtest;

namespace {

// One row: the slider to move, the value to give it and a reader for the record field that must
// then hold that value.
struct ScalarCase {
    const char* slider;
    float value;
    std::function<float(const GameData&)> field;
};

// One price slider with the state its formula needs. `base` is the value the slider is moved to,
// and `expected` is the price worked out by hand from `base` and what `prepare` sets.
struct CostCase {
    const char* name;
    const char* slider;
    std::function<void(GameData&)> prepare;  // levels, counts and growth factors
    float base;
    std::function<float(const GameData&)> baseField;
    std::function<float(const GameData&)> cost;
    float expected;
};

}  // namespace

TEST(SettingsPanelSliders, EachScalarSliderWritesItsFieldLive) {
    const std::vector<ScalarCase> cases = {
        {"manualTimeScaleSlider", 2.5f, [](const GameData& d) { return d.Settings.manualTimeScale; }},
        {"secIntervalBetweenSpawnsSlider", 4.25f, [](const GameData& d) { return d.Settings.secIntervalBetweenSpawns; }},
        {"delayTimerIncementerSlider", 0.75f, [](const GameData& d) { return d.Settings.delayTimerIncementer; }},
        {"cookTimeAdustSlider", 1.5f, [](const GameData& d) { return d.Settings.cookTimeAdust; }},
        {"cEcoAdjustSlider", 1.1f, [](const GameData& d) { return d.Settings.cEcoAdjust; }},
        {"mEcoAdjustSlider", 1.2f, [](const GameData& d) { return d.Settings.mEcoAdjust; }},
        {"kEcoAdjustSlider", 1.3f, [](const GameData& d) { return d.Settings.kEcoAdjust; }},
        {"rEcoAdjustSlider", 1.4f, [](const GameData& d) { return d.Settings.rEcoAdjust; }},
        {"iEcoAdjustSlider", 1.6f, [](const GameData& d) { return d.Settings.iEcoAdjust; }},
        {"incomeAdjustSlider", 2.2f, [](const GameData& d) { return d.Settings.incomeAdjust; }},
    };
    TuningScene scene;
    scene.settle();
    for (const ScalarCase& c : cases) {
        SCOPED_TRACE(c.slider);
        // A copy, not a reference, because the live record changes with the slider move and the
        // old values are needed for the comparison.
        const GameData before = scene.record();
        scene.slider(c.slider).setValue(c.value);
        EXPECT_EQ(c.field(scene.record()), c.value);
        // Only that field changed.
        for (const ScalarCase& other : cases) {
            // This compares pointers, not text. It works because both rows come from the same
            // vector, so a row meets its own pointer and is skipped.
            if (other.slider == c.slider) continue;
            EXPECT_EQ(other.field(scene.record()), other.field(before)) << other.slider;
        }
    }
}

TEST(SettingsPanelSliders, APriceSliderStoresTheBaseAndRecomputesTheCurrentPrice) {
    // Worked prices: merge 2 x 100 + 0.5 x 100 = 250; chef 3 x 40 + 40 = 160, where using the
    // growth factor of 2 would give 200; kitchen 4 x 200 + 0.25 x 200 = 850; restaurant at level 0
    // has only the growth part, 1.5 x 130 = 195; income 181 + 81.45 = 262.45, which must not be
    // rounded.
    const std::vector<CostCase> cases = {
        {"merge: level x base + growth x base", "mergeCostBASESlider",
         [](GameData& d) { d.mergeLevel = 2; d.Settings.mEcoAdjust = 0.5f; }, 100,
         [](const GameData& d) { return d.mergeCostBASE; }, [](const GameData& d) { return d.mergeCost; }, 250},
        {"chef: count x base + base, not the growth factor", "chefCostBASESlider",
         [](GameData& d) { d.currChefAmount = 3; d.Settings.cEcoAdjust = 2; }, 40,
         [](const GameData& d) { return d.chefCostBASE; }, [](const GameData& d) { return d.chefCost; }, 160},
        {"kitchen", "kitchenUpCostBASESlider", [](GameData& d) { d.currKitchenLevel = 4; d.Settings.kEcoAdjust = 0.25f; },
         200, [](const GameData& d) { return d.kitchenUpCostBASE; }, [](const GameData& d) { return d.kitchenUpCost; },
         850},
        {"restaurant", "resUpCostBASESlider", [](GameData& d) { d.currResLevel = 0; d.Settings.rEcoAdjust = 1.5f; }, 130,
         [](const GameData& d) { return d.resUpCostBASE; }, [](const GameData& d) { return d.resUpCost; }, 195},
        {"income keeps the fraction", "incomeCostBASESlider",
         [](GameData& d) { d.currIncomeLevel = 1; d.Settings.iEcoAdjust = 0.45f; }, 181,
         [](const GameData& d) { return d.incomeCostBASE; }, [](const GameData& d) { return d.incomeCost; },
         181.f + 0.45f * 181.f},
    };
    TuningScene scene;
    scene.settle();
    for (const CostCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The levels and factors must be in place before the slider moves, because the price is
        // computed at that moment from what the record holds.
        c.prepare(scene.record());
        engine::Slider& slider = scene.slider(c.slider);
        // Moving without notifying runs no handler, so the price checked below comes from the move
        // to the base alone.
        slider.setValueWithoutNotify(c.base + 1);  // so that the move to the base is a change
        slider.setValue(c.base);
        EXPECT_EQ(c.baseField(scene.record()), c.base);
        // The base is stored as given and compared exactly; the price is the result of float
        // arithmetic, so it gets a small tolerance.
        EXPECT_FLOAT_EQ(c.cost(scene.record()), c.expected);
    }
}

TEST(SettingsPanelSliders, APerLevelSliderWritesOnlyItsOwnLevel) {
    struct Row {
        const char* slider;
        // A pointer to member, so that one loop can read each of the four lists from whichever
        // record is live.
        std::vector<float> SettingsData::*list;
    };
    const std::vector<Row> rows = {
        {"chefLvlSpeedSlider", &SettingsData::chefLvlSpeed},
        {"foodCookTimeSlider", &SettingsData::foodCookTime},
        {"sellPriceSlider", &SettingsData::sellPrice},
        {"customerWaitTimeSlider", &SettingsData::customerWaitTime},
    };
    TuningScene scene;
    scene.settle();
    for (const Row& row : rows) {
        // The first, middle and last of the five levels; the ends are where an index that is off
        // by one would show.
        for (int level : {1, 3, 5}) {
            SCOPED_TRACE(std::string(row.slider) + std::to_string(level));
            // Copied anew each time, so it already includes the edits of earlier rounds.
            std::vector<float> expected = scene.record().Settings.*row.list;
            // Level 3 is index 2. Adding 2 to the current value makes the move a real change,
            // whatever was seeded.
            const float value = expected[static_cast<std::size_t>(level - 1)] + 2;
            expected[static_cast<std::size_t>(level - 1)] = value;
            scene.slider(row.slider + std::to_string(level)).setValue(value);
            // Comparing the whole list also catches a write to a neighbouring level.
            EXPECT_EQ(scene.record().Settings.*row.list, expected);
        }
    }
}

TEST(SettingsPanelSliders, TheDishThreeCookTimeSliderAtTwelve) {
    TuningScene scene;
    scene.settle();
    std::vector<float> expected = scene.record().Settings.foodCookTime;
    expected[2] = 12;
    scene.slider("foodCookTimeSlider3").setValue(12);
    EXPECT_EQ(scene.record().Settings.foodCookTime, expected);
    // The panel also keeps the last value a slider sent, apart from the record.
    EXPECT_EQ(scene.panel().sliderValue, 12.f);
}

TEST(SettingsPanelSliders, LevelFormsOutsideTheListChangeNothing) {
    TuningScene scene;
    scene.settle();
    const SettingsData before = scene.record().Settings;
    SettingsPanelController& panel = scene.panel();
    // The float is a price and the ints below are levels. Handing over 99 first gives a wrongly
    // accepted level a value that would stand out in the list.
    panel.OnSellPriceChange(99.f);
    // Levels run from 1 to 5, so these are the nearest misses on either side, 0 and 6, and one
    // further out each way.
    for (int level : {0, -1, 6, 100}) {
        panel.OnChefSpeedChange(level);
        panel.OnFoodCookTimeChange(level);
        panel.OnSellPriceChange(level);
        panel.OnCusWaitChange(level);
    }
    EXPECT_EQ(scene.record().Settings.chefLvlSpeed, before.chefLvlSpeed);
    EXPECT_EQ(scene.record().Settings.foodCookTime, before.foodCookTime);
    EXPECT_EQ(scene.record().Settings.sellPrice, before.sellPrice);
    EXPECT_EQ(scene.record().Settings.customerWaitTime, before.customerWaitTime);
}

// The open panel is a view of the record: a change made elsewhere (a script's `tune`) shows on its slider
// from the next frame, and showing it runs no handler, so a base price shown again does not recompute a
// price the player has grown since.
TEST(SettingsPanelSliders, TheOpenPanelShowsAChangeMadeElsewhereWithoutWritingIt) {
    TuningScene scene;
    scene.settle();
    scene.panel().OnSettingsButtonClicked();
    // The sliders are refreshed by a frame and not by the change itself, so each check of a shown
    // value in this test follows a step.
    scene.step();
    std::vector<ExecutedAction> heard;
    // Added after the panel is open, so the list holds only what is dispatched from here on.
    ActionDispatcher::Of(scene.world).AddListener([&heard](const ExecutedAction& a) { heard.push_back(a); });
    ASSERT_TRUE(ActionDispatcher::Of(scene.world).Execute("tune", {"cEcoAdjust", "0.3"}).ok());
    ASSERT_TRUE(ActionDispatcher::Of(scene.world).Execute("tune", {"chefCostBASE", "70"}).ok());
    // Set after the tune of the base, so a handler run by the refresh would replace it with a
    // price computed from 70.
    scene.record().chefCost = 123.5f;  // a purchase since
    scene.step();
    EXPECT_FLOAT_EQ(scene.slider("cEcoAdjustSlider").value(), 0.3f);
    EXPECT_FLOAT_EQ(scene.slider("chefCostBASESlider").value(), 70);
    EXPECT_FLOAT_EQ(scene.record().chefCost, 123.5f) << "showing the base wrote no price";
    // The two are the tune calls above; a slider handler that dispatched during the refresh would
    // add a third.
    EXPECT_EQ(heard.size(), 2u) << "showing dispatches nothing";

    // Closed, the panel leaves the sliders alone until it is open again.
    scene.panel().OnSettingsButtonClosed();
    // The record moves on to 0.4 while the closed panel's slider stays at 0.3; reopening and one
    // more frame bring them together.
    ASSERT_TRUE(ActionDispatcher::Of(scene.world).Execute("tune", {"cEcoAdjust", "0.4"}).ok());
    scene.step();
    EXPECT_FLOAT_EQ(scene.slider("cEcoAdjustSlider").value(), 0.3f);
    scene.panel().OnSettingsButtonClicked();
    scene.step();
    EXPECT_FLOAT_EQ(scene.slider("cEcoAdjustSlider").value(), 0.4f);
}
