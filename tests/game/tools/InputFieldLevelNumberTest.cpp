/*
 * Checks how text typed into the level number field becomes the starting level. OnValueChanged
 * gets the text; a good number goes to the global starting level and sets the panel's reload flag,
 * and a bad one leaves both alone and logs a format error. The starting level is global state, so
 * a guard object is made at the top of each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/data/GlobalVariables.h"
#include "game/tools/InputFieldLevelNumber.h"
#include "game/tools/SettingsPanelController.h"
#include "tests/game/tools/TuningTestScene.h"

namespace {

struct LevelCase {
    const char* text;
    std::optional<int> level;  // none: not a level number
};

// Blanks around the number and one plus sign are accepted. 2147483647 is the largest 32-bit int,
// so 2147483648 is refused, not wrapped.
const std::vector<LevelCase> kCases = {
    {"12", 12},  {"1", 1},          {" 7 ", 7},         {"+5", 5},         {"2147483647", 2147483647},
    {"0", {}},   {"-3", {}},        {"", {}},           {"  ", {}},        {"abc", {}},
    {"1x", {}},  {"x1", {}},        {"1.5", {}},        {"1 2", {}},       {"2147483648", {}},
    {"+", {}},   {"++1", {}},       {"-", {}},
};

// Counts matching lines in the recent log. The tests expect at most one, so lines of an earlier
// case must not still be there.
int FormatErrors() {
    int n = 0;
    for (const std::string& line : engine::Log::recent())
        if (line.find("Format error") != std::string::npos) ++n;
    return n;
}

}  // namespace

TEST(InputFieldLevelNumber, OnlyAWholeNumberOfAtLeastOneIsStoredAndMarksThePanelForReload) {
    for (const LevelCase& c : kCases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // Declared before the world, so it is destroyed after it.
        tuningtest::GlobalsGuard globals;
        GlobalVariables::StartingLevelFromSettingsPanel = 42;  // an earlier entry
        engine::World world;
        auto& panel = world.createObject("SettingsCanvas").addComponent<SettingsPanelController>();
        auto& field = world.createObject("LevelNumberInputField").addComponent<InputFieldLevelNumber>();

        field.OnValueChanged(c.text);

        EXPECT_EQ(InputFieldLevelNumber::ParseLevelNumber(c.text), c.level);
        EXPECT_EQ(panel.ReloadTheScene, c.level.has_value());
        // "12" must give 12, while "abc" must leave the earlier 42.
        EXPECT_EQ(GlobalVariables::StartingLevelFromSettingsPanel, c.level.value_or(42));
        EXPECT_EQ(FormatErrors(), c.level ? 0 : 1);
    }
}

TEST(InputFieldLevelNumber, WithoutAPanelTheNumberIsKeptAndTheMissingPanelLogged) {
    tuningtest::GlobalsGuard globals;
    engine::World world;
    auto& field = world.createObject("LevelNumberInputField").addComponent<InputFieldLevelNumber>();
    field.OnValueChanged("9");
    EXPECT_EQ(GlobalVariables::StartingLevelFromSettingsPanel, 9);
    // The missing panel is logged with the same "Format error" text as bad input, although the 9
    // was stored.
    EXPECT_EQ(FormatErrors(), 1);
}

TEST(InputFieldLevelNumber, AHiddenPanelIsStillFound) {
    tuningtest::GlobalsGuard globals;
    engine::World world;
    engine::SceneObject& canvas = world.createObject("SettingsCanvas");
    auto& panel = canvas.addComponent<SettingsPanelController>();
    canvas.setActive(false);
    world.createObject("LevelNumberInputField").addComponent<InputFieldLevelNumber>().OnValueChanged("4");
    EXPECT_TRUE(panel.ReloadTheScene);
}
