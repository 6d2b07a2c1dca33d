// The headless demo's scripted scenes (content/demo, run by scripts/play) still catch what their shots
// are named after when the game around them changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HeadlessRun.h"
#include "engine/io/PngFile.h"
#include "engine/io/PixelImage.h"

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
