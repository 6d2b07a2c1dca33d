// set-setting: each of the player's settings takes the values it names and refuses anything else without
// changing a thing; full screen needs a window that can fill the screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/PlayerSettings.h"
#include "tests/support/ScratchDir.h"

namespace {

// A headless platform whose window can fill its screen.
class WindowedPlatform : public engine::HeadlessPlatform {
public:
    // The plain headless platform is refused with NotReady in the table below; answering yes here
    // is what lets the full-screen action through.
    bool canSetFullscreen() const override { return true; }
    bool fullscreen() const override { return fullscreen_; }
    void setFullscreen(bool on) override { fullscreen_ = on; }

private:
    bool fullscreen_ = false;
};

// A row with no applied function is a refusal; the test picks its checks by that, so a row
// expecting None must supply one.
struct SettingCase {
    ActionArgs args;
    ActionRefusal reason;
    std::function<bool(const PlayerSettings&)> applied;  // what a yes changed (null for a refusal)
};

}  // namespace

TEST(SetSettingAction, TakesEachSettingsValuesAndRefusesTheRestUntouched) {
    // The rows sit around the limits: a volume of 0 is taken and 1.01, -0.1 and nan are refused,
    // while a scale of 1.5 is taken and 2 refused. The quality "auto" is stored as -1. The
    // accepted fractions are exact in binary, so == is enough to compare them.
    const std::vector<SettingCase> cases{
        {{"music", "off"}, ActionRefusal::None, [](const PlayerSettings& s) { return !s.MusicOn; }},
        {{"music", "no"}, ActionRefusal::BadArguments, nullptr},
        {{"effect-volume", "0.25"}, ActionRefusal::None, [](const PlayerSettings& s) { return s.EffectVolume == 0.25f; }},
        {{"effect-volume", "0"}, ActionRefusal::None, [](const PlayerSettings& s) { return s.EffectVolume == 0; }},
        {{"effect-volume", "1.01"}, ActionRefusal::BadArguments, nullptr},
        {{"music-volume", "-0.1"}, ActionRefusal::BadArguments, nullptr},
        {{"music-volume", "nan"}, ActionRefusal::BadArguments, nullptr},
        {{"ui-scale", "0.75"}, ActionRefusal::None, [](const PlayerSettings& s) { return s.UiScale == 0.75f; }},
        {{"ui-scale", "1.5"}, ActionRefusal::None, [](const PlayerSettings& s) { return s.UiScale == 1.5f; }},
        {{"ui-scale", "2"}, ActionRefusal::BadArguments, nullptr},
        {{"colour-blind", "on"}, ActionRefusal::None, [](const PlayerSettings& s) { return s.ColourBlindPalette; }},
        {{"quality", "2"}, ActionRefusal::None, [](const PlayerSettings& s) { return s.Quality == 2; }},
        {{"quality", "auto"}, ActionRefusal::None, [](const PlayerSettings& s) { return s.Quality == -1; }},
        {{"quality", "4"}, ActionRefusal::BadArguments, nullptr},
        {{"quality"}, ActionRefusal::BadArguments, nullptr},
        {{"loudness", "1"}, ActionRefusal::BadArguments, nullptr},
        {{"full-screen", "on"}, ActionRefusal::NotReady, nullptr},  // headless: no window
    };
    for (const SettingCase& c : cases) {
        std::string label;
        for (const std::string& a : c.args) label += a + " ";
        SCOPED_TRACE(label);
        // A new folder for each row, so settings saved by one are not loaded by the next. It is
        // declared before the world and therefore outlives it.
        testsupport::ScratchDir dir;
        engine::WorldConfig config;
        config.dataDir = dir.str();
        engine::World world(config);
        // The version counts changes, so comparing it shows whether anything was set without
        // looking at each field.
        const std::uint64_t before = PlayerSettings::Of(world).Version();
        const ActionQuery r = ActionDispatcher::Of(world).Execute("set-setting", c.args);
        EXPECT_EQ(r.reason, c.reason) << r.text;
        const PlayerSettings& after = PlayerSettings::Of(world);
        if (c.applied) {
            EXPECT_TRUE(c.applied(after));
            // One accepted action is one change, so the version moves by exactly one.
            EXPECT_EQ(after.Version(), before + 1);
        } else {
            EXPECT_EQ(after.Version(), before) << "a refusal changes nothing";
            EXPECT_FALSE(r.text.empty());
        }
    }
}

TEST(SetSettingAction, FullScreenGoesToTheWindowNotTheSettingsFile) {
    testsupport::ScratchDir dir;
    // Declared before the world, which is given a pointer to it, so the platform is destroyed
    // after the world.
    WindowedPlatform platform;
    engine::WorldConfig config;
    config.dataDir = dir.str();
    config.platform = &platform;
    engine::World world(config);
    ASSERT_TRUE(ActionDispatcher::Of(world).Execute("set-setting", {"full-screen", "on"}).ok());
    EXPECT_TRUE(platform.fullscreen());
    // The settings of a fresh folder start at version 0, and staying there shows that the switch
    // reached the window without touching them.
    EXPECT_EQ(PlayerSettings::Of(world).Version(), 0u) << "full screen lives with the window's placement";
    // Switching back proves that the word is passed on, and that the action does not simply turn
    // full screen on.
    ASSERT_TRUE(ActionDispatcher::Of(world).Execute("set-setting", {"full-screen", "off"}).ok());
    EXPECT_FALSE(platform.fullscreen());
}
