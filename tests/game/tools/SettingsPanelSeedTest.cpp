// The tuning panel as the source of the starting economy: a never-seeded record takes the authored slider
// values 0.1 s after the scene opens; a seeded record is shown on the sliders instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/common/ContentFile.h"
#include "content/common/EconomyDefaults.h"
#include "game/data/saveload/DataManager.h"
#include "game/tools/SliderBinder.h"
#include "tests/game/tools/TuningTestScene.h"

using namespace tuningtest;

namespace {

// Every economy value the panel seeds, read from a record by its name in economy.json.
float Scalar(const GameData& d, const std::string& name) {
    const SettingsData& s = d.Settings;
    if (name == "manualTimeScale") return s.manualTimeScale;
    if (name == "secIntervalBetweenSpawns") return s.secIntervalBetweenSpawns;
    if (name == "delayTimerIncementer") return s.delayTimerIncementer;
    if (name == "cookTimeAdust") return s.cookTimeAdust;
    if (name == "cEcoAdjust") return s.cEcoAdjust;
    if (name == "mEcoAdjust") return s.mEcoAdjust;
    if (name == "kEcoAdjust") return s.kEcoAdjust;
    if (name == "rEcoAdjust") return s.rEcoAdjust;
    if (name == "iEcoAdjust") return s.iEcoAdjust;
    if (name == "incomeAdjust") return s.incomeAdjust;
    if (name == "mergeCostBASE") return d.mergeCostBASE;
    if (name == "chefCostBASE") return d.chefCostBASE;
    if (name == "kitchenUpCostBASE") return d.kitchenUpCostBASE;
    if (name == "resUpCostBASE") return d.resUpCostBASE;
    if (name == "incomeCostBASE") return d.incomeCostBASE;
    ADD_FAILURE() << "unknown field " << name;
    return 0;
}

const std::vector<float>& List(const GameData& d, const std::string& name) {
    const SettingsData& s = d.Settings;
    if (name == "chefLvlSpeed") return s.chefLvlSpeed;
    if (name == "foodCookTime") return s.foodCookTime;
    if (name == "sellPrice") return s.sellPrice;
    return s.customerWaitTime;
}

const char* const kScalars[] = {"secIntervalBetweenSpawns", "delayTimerIncementer", "cookTimeAdust", "cEcoAdjust",
                                "mEcoAdjust", "kEcoAdjust", "rEcoAdjust", "iEcoAdjust", "incomeAdjust",
                                "mergeCostBASE", "chefCostBASE", "kitchenUpCostBASE", "resUpCostBASE",
                                "incomeCostBASE"};
const char* const kLists[] = {"chefLvlSpeed", "foodCookTime", "sellPrice", "customerWaitTime"};

std::string ValueText(TuningScene& scene, const std::string& sliderName) {
    return scene.slider(sliderName).sceneObject().getComponent<SliderBinder>()->valueText->text();
}

}  // namespace

TEST(SettingsPanelSeed, AFreshRecordHoldsZerosUntilTheDelayedStartThenTheAuthoredValues) {
    const content::EconomyDefaults authored =
        content::EconomyDefaults::Read(content::ContentFile::Load("data/economy.json"));
    TuningScene scene;
    scene.run(0.05f);  // the record is live, the delayed start is still to come
    ASSERT_NE(GlobalVariables::GameData, nullptr);
    {
        const GameData& d = scene.record();
        EXPECT_FALSE(d.isInitialized);
        for (const char* name : kScalars) {
            SCOPED_TRACE(name);
            EXPECT_EQ(Scalar(d, name), 0.f);
        }
    }

    scene.run(0.1f);
    const GameData& d = scene.record();
    EXPECT_TRUE(d.isInitialized);
    EXPECT_EQ(d.Settings.manualTimeScale, authored.value("manualTimeScale"));
    for (const char* name : kScalars) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Scalar(d, name), authored.value(name));
        // Seeding moves no slider, and each shows its value as text.
        EXPECT_EQ(scene.slider(std::string(name) + "Slider").value(), authored.value(name));
        EXPECT_EQ(ValueText(scene, std::string(name) + "Slider"), SliderBinder::FormatTwoDecimals(authored.value(name)));
    }
    for (const char* name : kLists) {
        SCOPED_TRACE(name);
        EXPECT_EQ(List(d, name), authored.values(name));
    }
    // The current prices keep the record's own starting values, whatever the bases are.
    const GameData fresh;
    EXPECT_EQ(d.mergeCost, fresh.mergeCost);
    EXPECT_EQ(d.chefCost, fresh.chefCost);
    EXPECT_EQ(d.kitchenUpCost, fresh.kitchenUpCost);
    EXPECT_EQ(d.resUpCost, fresh.resUpCost);
    EXPECT_EQ(d.incomeCost, fresh.incomeCost);
}

TEST(SettingsPanelSeed, ASeededRecordIsShownOnTheSlidersAndKeepsItsValues) {
    TuningScene scene;
    scene.settle();
    GameData& d = scene.record();
    // A record edited since it was seeded, as a save file would bring it back.
    d.Settings.secIntervalBetweenSpawns = 3.5f;
    d.Settings.foodCookTime[2] = 21;
    d.Settings.manualTimeScale = 2.5f;
    d.mergeLevel = 3;
    d.mergeCostBASE = 200;
    d.mergeCost = 1;  // recomputed from the base once the slider moves
    // chefCostBASE still equals its slider, so that slider does not move and the chef price stays.
    const float chefCost = d.chefCost = 1234;

    scene.panel().DelayStart();

    EXPECT_EQ(d.Settings.secIntervalBetweenSpawns, 3.5f);
    EXPECT_EQ(scene.slider("secIntervalBetweenSpawnsSlider").value(), 3.5f);
    EXPECT_EQ(ValueText(scene, "secIntervalBetweenSpawnsSlider"), "03.50");
    EXPECT_EQ(d.Settings.foodCookTime[2], 21.f);
    EXPECT_EQ(scene.slider("foodCookTimeSlider3").value(), 21.f);
    EXPECT_EQ(d.mergeCostBASE, 200.f);
    EXPECT_EQ(d.mergeCost, 3 * 200.f + d.Settings.mEcoAdjust * 200.f);
    EXPECT_EQ(d.chefCost, chefCost);
    // The time-scale slider is read, not set: its authored value wins.
    EXPECT_EQ(d.Settings.manualTimeScale, scene.slider("manualTimeScaleSlider").value());
    EXPECT_NE(d.Settings.manualTimeScale, 2.5f);
}

TEST(SettingsPanelSeed, ASavedSeededRecordIsShownAfterARestartInsteadOfBeingSeededAgain) {
    TuningScene scene;
    scene.settle();
    scene.record().Settings.sellPrice[4] = 333;
    scene.record().Settings.cEcoAdjust = 1.25f;
    ASSERT_TRUE(SaveLoadController::Instance->SaveGameData());

    scene.world.loadScene(1);
    scene.settle();
    const GameData& d = scene.record();
    EXPECT_TRUE(d.isInitialized);
    EXPECT_EQ(d.Settings.sellPrice[4], 333.f);
    EXPECT_EQ(d.Settings.cEcoAdjust, 1.25f);
    EXPECT_EQ(scene.slider("sellPriceSlider5").value(), 333.f);
    EXPECT_EQ(scene.slider("cEcoAdjustSlider").value(), 1.25f);
}
