// The headless demo's scripted scenes (content/demo, run by scripts/play) still catch what their shots
// are named after when the game around them changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HeadlessRun.h"
#include "engine/io/PngFile.h"
#include "engine/io/PixelImage.h"
#include "engine/platform/Platform.h"

namespace fs = std::filesystem;

namespace {

// The demo scripts as the runner finds its data files: beside its bin/ folder.
std::string DemoScript(const std::string& name) {
    return (fs::path(GAME_HEADLESS_BIN).parent_path().parent_path() / "share/idle-restaurant/content/demo" / name)
        .string();
}

void ExpectShot(const fs::path& file) {
    engine::PixelImage image;
    ASSERT_TRUE(engine::png::read(file.string(), image)) << file;
    EXPECT_EQ(image.width, 108);
    EXPECT_EQ(image.height, 192);
}

}  // namespace

TEST(DemoScripts, TheMergeShotIsTakenWhileTheThreeChefsAreStillFlyingTogether) {
    TempFolder dir;
    // The run ends just after the shot: the merge has been paid for but has not landed yet.
    HeadlessRun run = RunHeadless(dir, {"--seconds", "8.3", "--script", DemoScript("merge.script"), "--data-dir",
                                        "{dir}/data", "--dump", "{dir}/dump.json", "--shots-dir", "{dir}/out",
                                        "--render-size", "108x192"});
    ASSERT_EQ(run.exitCode, 0) << run.output;  // every press of the script found its button
    const nlohmann::json& data = run.dump["gameData"];
    EXPECT_EQ(data["mergeLevel"], 2) << "the merge started";
    EXPECT_EQ(data["chefsListGlobal"][0], 3) << "the three level-1 chefs are not merged yet";
    EXPECT_EQ(data["chefsListGlobal"][1], 0);
    ExpectShot(dir.path() / "out/merge-in-progress.png");
}

TEST(DemoScripts, TheExpandedShotShowsEveryStoveAndTableOpenAndCustomersServed) {
    TempFolder dir;
    HeadlessRun run = RunHeadless(dir, {"--seconds", "45.1", "--full-record", "--owner", "--script",
                                        DemoScript("expanded.script"), "--data-dir", "{dir}/data", "--dump",
                                        "{dir}/dump.json", "--shots-dir", "{dir}/out", "--render-size", "108x192"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.dump["gameData"]["currKitchenLevel"], 4);
    EXPECT_EQ(run.dump["gameData"]["currResLevel"], 10);
    EXPECT_GT(run.dump["stats"]["customersServed"].get<int>(), 0);
    ExpectShot(dir.path() / "out/fully-expanded.png");
}

TEST(DemoScripts, ThePlayersDemoShowsTheGoalAndTheSettingsAndItsNextStartTheWelcomeBack) {
    TempFolder dir;
    HeadlessRun run = RunHeadless(dir, {"--release", "--seconds", "178.5", "--owner", "--script",
                                        DemoScript("player.script"), "--data-dir", "{dir}/data", "--dump",
                                        "{dir}/dump.json", "--shots-dir", "{dir}/out", "--render-size", "108x192"});
    ASSERT_EQ(run.exitCode, 0) << run.output;  // every press of the script found its widget in the player's build
    EXPECT_EQ(run.dump["state"], "PLAYING");
    EXPECT_GT(run.dump["stats"]["upgradesBought"].get<int>(), 0);
    const nlohmann::json& ui = run.dump["ui"];
    EXPECT_TRUE(ui.contains("PlayerSettingsPage")) << "the settings screen is open at the end";
    EXPECT_FALSE(ui.contains("WinButton"));
    for (const char* shot : {"main-menu.png", "restaurant-3-minutes.png", "level-goal.png", "settings.png"}) {
        SCOPED_TRACE(shot);
        ExpectShot(dir.path() / "out" / shot);
    }

    // Two hours later on the same folder: the restaurant opens on what the time away earned.
    const std::string later = std::to_string(engine::HeadlessPlatform::kWallClockSeconds + 2 * 3600);
    HeadlessRun back = RunHeadless(dir, {"--release", "--seconds", "2.5", "--script", DemoScript("welcome-back.script"),
                                         "--data-dir", "{dir}/data", "--now", later, "--dump", "{dir}/back.json",
                                         "--shots-dir", "{dir}/out", "--render-size", "108x192"});
    ASSERT_EQ(back.exitCode, 0) << back.output;
    EXPECT_GT(back.dump["gameData"]["awayOwed"].get<int>(), 0);
    EXPECT_TRUE(back.dump["ui"].contains("WelcomeBackCollectButton")) << "the welcome-back panel is up";
    ExpectShot(dir.path() / "out/welcome-back.png");
}

TEST(DemoScripts, TheDesignersDemoShowsTheTuningPanelAndTheLevelCompleteScreen) {
    TempFolder dir;
    HeadlessRun run = RunHeadless(dir, {"--seconds", "60.5", "--owner", "--script", DemoScript("designer.script"),
                                        "--data-dir", "{dir}/data", "--dump", "{dir}/dump.json", "--shots-dir",
                                        "{dir}/out", "--render-size", "108x192"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.dump["state"], "LEVEL_COMPLETE") << "the shot is taken before the owner goes on";
    EXPECT_GT(run.dump["stats"]["moneyEarned"].get<int>(), 0) << "the screen has a minute's figures to show";
    ExpectShot(dir.path() / "out/tuning-panel.png");
    ExpectShot(dir.path() / "out/level-complete.png");
}
