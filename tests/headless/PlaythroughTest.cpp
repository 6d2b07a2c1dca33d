// One scripted playthrough of the restaurant, checked step by step: every step is a run of the same
// script cut off right after that step, so each dump shows the game as it was at that moment.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessRun.h"

namespace {

// Real seconds of the script (60 frames a second). The boot scene opens the restaurant within 2 s.
const char* const kScript =
    "at 3 tap 540 960\n"                  // a release in the main menu starts play
    "at 4 tap 540 960\n"                  // a second press 0.15 s after the first: double tap
    "at 4.15 tap 540 960\n"
    "at 5.5 drag 540 960 300 960 0.5\n"   // drag left: the rig moves right
    "at 6.5 drag 540 960 0 960 0.4\n"     // two more long drags push it against the right limit
    "at 7.2 drag 540 960 0 960 0.4\n"
    "at 7.8 drag 540 960 540 1900 0.4\n"  // drag down the screen: the rig moves toward the kitchen
    "at 8.4 drag 540 960 540 0 0.4\n"     // and back up, past where it started
    "at 9 key F\n"                        // debug key: level failed
    "at 9.5 pause\n"                      // the app goes to the background and comes back
    "at 9.6 resume\n"
    "at 10 press RetryButton\n"           // the fail screen's retry
    "at 11.5 tap 540 960\n"               // play again
    "at 12.5 press WinButton\n"           // the debug button: level complete
    "at 13 press NextButton\n"            // the complete screen's next button: on to the next level
    "at 14 key R\n";                      // debug key: scene reset

struct Step {
    double seconds;
    nlohmann::json dump;
};

// Runs the script for `seconds` from a fresh, fully expanded first record (so a retry has something to
// reset) and returns the dump.
nlohmann::json RunUntil(double seconds, const std::vector<std::string>& extra = {}) {
    TempFolder dir;
    dir.write("play.script", kScript);
    std::vector<std::string> args = {"--seconds", std::to_string(seconds), "--full-record", "--data-dir",
                                     "{dir}/data", "--script", "{dir}/play.script", "--dump", "{dir}/dump.json"};
    args.insert(args.end(), extra.begin(), extra.end());
    HeadlessRun run = RunHeadless(dir, args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "GameData.vorn"));
    return run.dump;
}

float X(const nlohmann::json& dump) { return dump["camera"]["freeRig"][0].get<float>(); }
float Z(const nlohmann::json& dump) { return dump["camera"]["freeRig"][2].get<float>(); }
bool Shows(const nlohmann::json& dump, const char* widget) { return dump["ui"].contains(widget); }

class Playthrough : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (double t : {2.5, 3.5, 4.25, 4.45, 5.2, 6.2, 7.9, 8.4, 9.0, 9.4, 10.4, 12.0, 12.9, 13.4, 15.0})
            steps_.push_back({t, RunUntil(t)});
    }
    static const nlohmann::json& At(double seconds) {
        for (const Step& s : steps_)
            if (s.seconds == seconds) return s.dump;
        ADD_FAILURE() << "no step at " << seconds;
        static const nlohmann::json none;
        return none;
    }
    static std::vector<Step> steps_;
};

std::vector<Step> Playthrough::steps_;

TEST_F(Playthrough, BootsIntoTheMainMenuOfLevelOne) {
    const nlohmann::json& d = At(2.5);
    EXPECT_EQ(d["scene"], 1);
    EXPECT_EQ(d["state"], "MAIN_MENU");
    EXPECT_EQ(d["camera"]["type"], "FREE_CAMERA");
    EXPECT_EQ(d["camera"]["state"], "MainMenu");
    EXPECT_EQ(d["camera"]["main"], "Main Camera");
    EXPECT_EQ(d["level"]["number"], 1);
    EXPECT_EQ(d["level"]["placed"], "Level-1");
    EXPECT_EQ(d["level"]["theme"], "Street");
    // The first level's zoom range: fully zoomed out at its largest distance.
    EXPECT_FLOAT_EQ(d["camera"]["zoom"].get<float>(), 6);
    EXPECT_TRUE(Shows(d, "TapToPlayText"));
    EXPECT_FALSE(Shows(d, "MoneyText"));
    EXPECT_EQ(d["ui"]["LevelText"]["text"], "Level 1");
    EXPECT_EQ(d["timeScale"], 1.0);
}

TEST_F(Playthrough, AReleaseInTheMainMenuStartsPlay) {
    const nlohmann::json& d = At(3.5);
    EXPECT_EQ(d["state"], "PLAYING");
    EXPECT_EQ(d["camera"]["state"], "Running");
    EXPECT_TRUE(Shows(d, "MoneyText"));
    EXPECT_FALSE(Shows(d, "TapToPlayText"));
    // The tap that started play did not pan.
    EXPECT_FLOAT_EQ(X(d), X(At(2.5)));
    EXPECT_FLOAT_EQ(Z(d), Z(At(2.5)));
    EXPECT_EQ(d["timeScale"], 1.0);
}

TEST_F(Playthrough, ADoubleTapSpeedsUpAndTheSpeedFallsBackInTwoSteps) {
    EXPECT_EQ(At(4.25)["timeScale"], 3.0);
    // 0.5 s of game time at triple speed after the release, then 0.5 s at double speed.
    EXPECT_EQ(At(4.45)["timeScale"], 2.0);
    EXPECT_EQ(At(5.2)["timeScale"], 1.0);
    EXPECT_EQ(At(4.25)["state"], "PLAYING");
}

TEST_F(Playthrough, DragsPanTheFreeCameraWithinItsLimits) {
    const float startX = X(At(5.2));
    const float startZ = Z(At(5.2));
    // 240 pixels to the left: the rig moves right (against the finger), z stays.
    EXPECT_GT(X(At(6.2)), startX + 1);
    EXPECT_NEAR(Z(At(6.2)), startZ, 1e-3);
    // Far further to the left than the restaurant reaches: held on the right limit.
    const float limitX = X(At(7.9));
    EXPECT_GT(limitX, X(At(6.2)));
    EXPECT_LE(limitX, 9.0f + 1e-3f);
    EXPECT_FLOAT_EQ(limitX, 9.0f);
    // Down the screen moves the rig toward the kitchen (+z); up the screen back past the start.
    EXPECT_GT(Z(At(8.4)), startZ);
    EXPECT_LT(Z(At(9.0)), Z(At(8.4)));
    for (double t : {6.2, 7.9, 8.4, 9.0}) {
        SCOPED_TRACE(t);
        EXPECT_GE(X(At(t)), -13.0f - 1e-3f);
        EXPECT_LE(X(At(t)), 9.0f + 1e-3f);
        EXPECT_GE(Z(At(t)), -14.0f - 1e-3f);
        EXPECT_LE(Z(At(t)), 10.5f + 1e-3f);
    }
}

TEST_F(Playthrough, TheFailKeyShowsTheFailScreen) {
    const nlohmann::json& d = At(9.4);
    EXPECT_EQ(d["state"], "LEVEL_FAIL");
    EXPECT_EQ(d["camera"]["state"], "Fail");
    EXPECT_TRUE(Shows(d, "LevelFailText"));
    EXPECT_TRUE(Shows(d, "RetryButton"));
    EXPECT_FALSE(Shows(d, "MoneyText"));
    // Nothing was reset yet.
    EXPECT_EQ(d["gameData"]["Player"]["Money"], 5000);
    EXPECT_EQ(d["gameData"]["currKitchenStoves"], 5);
}

TEST_F(Playthrough, RetryResetsTheRunSavesAndReloadsTheRestaurant) {
    const nlohmann::json& before = At(9.4);
    const nlohmann::json& d = At(10.4);
    EXPECT_EQ(d["scene"], 1);
    EXPECT_EQ(d["stats"]["sceneLoads"].get<int>(), before["stats"]["sceneLoads"].get<int>() + 1);
    // A new scene: back in the main menu, the camera at its start, level 1 placed again.
    EXPECT_EQ(d["state"], "MAIN_MENU");
    EXPECT_TRUE(Shows(d, "TapToPlayText"));
    EXPECT_FLOAT_EQ(X(d), X(At(2.5)));
    EXPECT_EQ(d["level"]["placed"], "Level-1");
    EXPECT_EQ(d["timeScale"], 1.0);
    // The record the new scene read from the save file is the reset one.
    const nlohmann::json& g = d["gameData"];
    const nlohmann::json& old = before["gameData"];
    EXPECT_EQ(g["Player"]["Money"], 0);
    EXPECT_EQ(g["currKitchenLevel"], 0);
    EXPECT_EQ(g["currKitchenStoves"], 1);
    EXPECT_EQ(g["currResLevel"], 0);
    EXPECT_EQ(g["currResTables"], 1);
    EXPECT_EQ(g["waiterCount"], 0);
    EXPECT_EQ(g["maxChefLevel"], 0);
    EXPECT_EQ(g["mergeLevel"], 1);
    // The wiped chef list got the one free chef of a start with isFirstStart off again.
    EXPECT_EQ(g["chefsListGlobal"], nlohmann::json::array({1, 0, 0, 0, 0}));
    EXPECT_EQ(old["chefsListGlobal"], nlohmann::json::array({2, 2, 2, 1, 1}));
    EXPECT_EQ(g["isFirstStart"], true);
    EXPECT_EQ(g["income"], 1.0);
    for (const char* cost : {"mergeCost", "chefCost", "resUpCost", "kitchenUpCost", "incomeCost"}) {
        SCOPED_TRACE(cost);
        EXPECT_EQ(g[cost], g[std::string(cost) + "BASE"]);
    }
    // Kept: the level number, the seeded flag, and the chef speed-up of spawning.
    EXPECT_EQ(g["LevelNumber"], old["LevelNumber"]);
    EXPECT_EQ(g["isInitialized"], old["isInitialized"]);
    EXPECT_EQ(g["Settings"]["delayTimerIncementer"], old["Settings"]["delayTimerIncementer"]);
    EXPECT_NE(old["Settings"]["delayTimerIncementer"].get<double>(), 0.0);
}

TEST_F(Playthrough, TheWinButtonShowsTheCompleteScreenWhoseNextButtonGoesOnToTheNextLevel) {
    EXPECT_EQ(At(12.0)["state"], "PLAYING");
    const nlohmann::json& d = At(12.9);
    EXPECT_EQ(d["state"], "LEVEL_COMPLETE");
    EXPECT_EQ(d["camera"]["state"], "Complete");
    EXPECT_TRUE(Shows(d, "LevelCompleteText"));
    EXPECT_TRUE(Shows(d, "NextButton"));
    // Next: the second level's look in a new scene, its run started again as a retry starts it.
    const nlohmann::json& after = At(13.4);
    EXPECT_EQ(after["state"], "MAIN_MENU");
    EXPECT_EQ(after["stats"]["sceneLoads"].get<int>(), d["stats"]["sceneLoads"].get<int>() + 1);
    EXPECT_EQ(after["level"]["number"], 2);
    EXPECT_EQ(after["level"]["placed"], "Level-2");
    EXPECT_EQ(after["gameData"]["LevelNumber"], 2);
    EXPECT_EQ(after["gameData"]["currResTables"], 1);
    EXPECT_EQ(after["gameData"]["Player"]["Money"], 0);
}

TEST_F(Playthrough, TheResetKeyGoesThroughPlayingAndReloadsTheScene) {
    const nlohmann::json& d = At(15.0);
    EXPECT_EQ(d["stats"]["sceneLoads"].get<int>(), At(13.4)["stats"]["sceneLoads"].get<int>() + 1);
    EXPECT_EQ(d["state"], "MAIN_MENU");
    EXPECT_EQ(d["level"]["number"], 2);
}

TEST(PlaythroughTargetCamera, TheTargetRigFollowsItsTaggedTargetThroughTheCameraStates) {
    std::vector<nlohmann::json> dumps;
    for (double t : {2.5, 6.0, 9.4}) {
        SCOPED_TRACE(t);
        dumps.push_back(RunUntil(t, {"--camera", "target"}));
        const nlohmann::json& c = dumps.back()["camera"];
        EXPECT_EQ(c["type"], "TARGET_CAMERA");
        EXPECT_EQ(c["main"], "Target Camera");
        ASSERT_TRUE(c.contains("target"));
        ASSERT_TRUE(c.contains("targetRig"));
    }
    EXPECT_EQ(dumps[0]["camera"]["state"], "MainMenu");
    EXPECT_EQ(dumps[1]["camera"]["state"], "Running");
    EXPECT_EQ(dumps[2]["camera"]["state"], "Fail");
    // The target walks its loop and the rig keeps up with it while running.
    auto at = [](const nlohmann::json& c, const char* key, int i) { return c[key][i].get<float>(); };
    const nlohmann::json& running = dumps[1]["camera"];
    EXPECT_NE(at(running, "target", 0), at(dumps[0]["camera"], "target", 0));
    const float dx = at(running, "targetRig", 0) - at(running, "target", 0);
    const float dz = at(running, "targetRig", 2) - at(running, "target", 2);
    EXPECT_LT(dx * dx + dz * dz, 2.0f * 2.0f);
    // The free rig stays where it was built: drags do not reach it under the target rig.
    EXPECT_FLOAT_EQ(dumps[2]["camera"]["freeRig"][0].get<float>(), dumps[0]["camera"]["freeRig"][0].get<float>());
    // The camera sits above the ground, pulled back by the pivot's offset.
    EXPECT_GT(running["position"][1].get<float>(), 5.0f);
}

}  // namespace
