/*
 * Checks that the control page and the record's PlayerSpeed follow each other: opening the page
 * loads the slider, and moving or resetting the slider writes the record.
 */
#include <gtest/gtest.h>

#include "game/tools/ControlSettings.h"
#include "tests/game/tools/TuningTestScene.h"

using namespace tuningtest;

TEST(ControlSettings, OpeningThePageShowsTheStoredSpeedAndTheSliderStoresChanges) {
    TuningScene scene;
    scene.settle();
    // Set after the panel has settled, so the slider can only get it from the page being opened.
    scene.record().Player.PlayerSpeed = 6.25f;
    scene.panel().OnSettingsButtonClicked();
    scene.press(content::kControlPageButtonName);
    EXPECT_EQ(scene.slider("PlayerSpeedSlider").value(), 6.25f);
    // The label pads the whole part to two digits, so 6.25 reads 06.25.
    EXPECT_EQ(scene.findAny("PlayerSpeedSliderValue")->getComponent<engine::Text>()->text(), "06.25");

    scene.slider("PlayerSpeedSlider").setValue(2);
    EXPECT_EQ(scene.record().Player.PlayerSpeed, 2.f);
}

TEST(ControlSettings, TheResetButtonSetsThePlayerSpeedToThreeAndAHalf) {
    TuningScene scene;
    scene.settle();
    scene.panel().OnSettingsButtonClicked();
    scene.press(content::kControlPageButtonName);
    scene.slider("PlayerSpeedSlider").setValue(8);
    ASSERT_EQ(scene.record().Player.PlayerSpeed, 8.f);

    scene.press(content::kControlPageResetButtonName);
    EXPECT_EQ(scene.record().Player.PlayerSpeed, 3.5f);
    EXPECT_EQ(scene.slider("PlayerSpeedSlider").value(), 3.5f);
}
