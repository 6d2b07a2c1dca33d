/*
 * Runs the same checks on the sound and the vibration toggle, using a table that pairs the way to
 * add each component with the settings flag it drives. Each pass puts a fresh record into
 * GlobalVariables::GameData, builds a disabled button in a new world and then enables it. The flag
 * is then changed from both sides, by Toggle() and by writing to the record directly, and the
 * label, isOn and the flag are compared. The record has to be in place before the button is
 * enabled, as that is when the switch is first shown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GlobalVariables.h"
#include "game/tools/ToggleButtonAudio.h"
#include "game/tools/ToggleButtonVibration.h"
#include "tests/game/tools/TuningTestScene.h"

namespace {

const engine::Color kOn{0, 1, 0, 1};
const engine::Color kOff{1, 0, 0, 1};

struct ToggleCase {
    const char* name;
    // Adds the concrete component but hands back the base, so one test body serves both toggles.
    std::function<ToggleButtonBase&(engine::SceneObject&)> add;
    // A pointer to member rather than to a bool: s.*c.flag finds the field in whichever record the
    // current pass has made.
    bool SettingsData::*flag;
};

// The return type is spelled out because a deduced one would drop the reference and return a copy
// instead of the component that lives in the world.
const std::vector<ToggleCase> kToggles = {
    {"sound", [](engine::SceneObject& o) -> ToggleButtonBase& { return o.addComponent<ToggleButtonAudio>(); },
     &SettingsData::Sounds},
    {"vibration", [](engine::SceneObject& o) -> ToggleButtonBase& { return o.addComponent<ToggleButtonVibration>(); },
     &SettingsData::Vibration},
};

// A disabled button object with its image and label; enabling it shows the stored switch.
ToggleButtonBase& MakeToggle(engine::World& world, const ToggleCase& c) {
    engine::SceneObject& o = world.createObject(c.name);
    // Switched off before the toggle is added, so the image, label and colours assigned below are
    // set by the time a test enables it.
    o.setActive(false);
    auto& image = o.addComponent<engine::Image>();
    auto& label = world.createObject("Label", &o.transform()).addComponent<engine::Text>();
    ToggleButtonBase& toggle = c.add(o);
    toggle.image = &image;
    toggle._text = &label;
    toggle.OnColor = kOn;
    toggle.OffColor = kOff;
    return toggle;
}

bool SameColor(const engine::Color& a, const engine::Color& b) { return a == b; }

}  // namespace

TEST(ToggleButtons, EnabledWhileTheSwitchIsOffShowsOffThenAPressTurnsItOn) {
    for (const ToggleCase& c : kToggles) {
        SCOPED_TRACE(c.name);
        // Built before the world and so destroyed after it: the saved level number is put back
        // once the world is gone.
        tuningtest::GlobalsGuard globals;
        engine::World world;
        GlobalVariables::GameData = tuningtest::CameraRecord();
        // A reference into the shared record, valid only while GameData keeps this record.
        SettingsData& s = GlobalVariables::GameData->Settings;
        // The opposite of what a fresh record holds, so the button can show OFF only by reading
        // the record.
        s.*c.flag = false;
        ToggleButtonBase& toggle = MakeToggle(world, c);

        toggle.sceneObject().setActive(true);
        EXPECT_EQ(toggle._text->text(), "OFF");
        EXPECT_TRUE(SameColor(toggle.image->color, kOff));
        EXPECT_FALSE(toggle.isOn);
        // Showing the button must leave the stored flag alone.
        EXPECT_FALSE(s.*c.flag);

        toggle.Toggle();  // a press
        EXPECT_EQ(toggle._text->text(), "ON");
        EXPECT_TRUE(SameColor(toggle.image->color, kOn));
        EXPECT_TRUE(toggle.isOn);
        EXPECT_TRUE(s.*c.flag);

        // The second press shows that Toggle() flips the flag and does not just set it.
        toggle.Toggle();
        EXPECT_EQ(toggle._text->text(), "OFF");
        EXPECT_FALSE(s.*c.flag);
    }
}

TEST(ToggleButtons, EveryEnableShowsTheStoredSwitch) {
    for (const ToggleCase& c : kToggles) {
        SCOPED_TRACE(c.name);
        tuningtest::GlobalsGuard globals;
        engine::World world;
        GlobalVariables::GameData = tuningtest::CameraRecord();
        SettingsData& s = GlobalVariables::GameData->Settings;
        ToggleButtonBase& toggle = MakeToggle(world, c);
        toggle.sceneObject().setActive(true);
        EXPECT_EQ(toggle._text->text(), "ON");  // a fresh record has both switches on
        EXPECT_TRUE(s.*c.flag);

        toggle.sceneObject().setActive(false);
        s.*c.flag = false;  // changed elsewhere (the HUD's haptics button) while hidden
        // A button that read its flag on the first enable alone would still say ON here.
        toggle.sceneObject().setActive(true);
        EXPECT_EQ(toggle._text->text(), "OFF");
        EXPECT_FALSE(toggle.isOn);
        EXPECT_FALSE(s.*c.flag);
    }
}

// Shown, a toggle follows its switch from the next frame, whatever changed it (a script, the HUD's
// haptics button), and showing it changes nothing.
TEST(ToggleButtons, AShownToggleFollowsItsSwitch) {
    for (const ToggleCase& c : kToggles) {
        SCOPED_TRACE(c.name);
        tuningtest::GlobalsGuard globals;
        engine::World world;
        GlobalVariables::GameData = tuningtest::CameraRecord();
        SettingsData& s = GlobalVariables::GameData->Settings;
        ToggleButtonBase& toggle = MakeToggle(world, c);
        toggle.sceneObject().setActive(true);
        world.step(1.0f / 60);
        s.*c.flag = false;
        world.step(1.0f / 60);
        EXPECT_EQ(toggle._text->text(), "OFF");
        EXPECT_FALSE(toggle.isOn);
        // The value has to travel from the record to the button: a button that wrote its old isOn
        // back would turn the flag on again.
        EXPECT_FALSE(s.*c.flag);
        s.*c.flag = true;
        world.step(1.0f / 60);
        EXPECT_EQ(toggle._text->text(), "ON");
        EXPECT_TRUE(s.*c.flag);
    }
}
