// The player's build (--release): no designer's control on any screen, the designers' keys do nothing,
// the HUD's retry asks before it wipes the run, and a recording of it replays as the player's build. The
// headless runner stays the designers' build unless told.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/headless/HeadlessRun.h"

namespace {

const char* const kDesignersControls[] = {"WinButton", "FailButton", "SettingsButton", "DebugButtons"};

bool Shown(const nlohmann::json& dump, const std::string& name) { return dump["ui"].contains(name); }

}  // namespace

TEST(ReleaseBuild, ShowsNoDesignersControlAndItsKeysDoNothing) {
    TempFolder dir;
    // Each designers' key in turn, a second apart, while playing: fail, complete, scene reset and the
    // four state keys.
    dir.write("keys.script",
              "at 0.5 tap 540 960\n"
              "at 2 key F\nat 3 key W\nat 4 key R\nat 5 key A\nat 6 key C\nat 7 key D\nat 8 key Space\n");
    const HeadlessRun run = RunHeadless(dir, {"--release", "--seconds", "9", "--data-dir", "{dir}/data", "--script",
                                              "{dir}/keys.script", "--dump", "{dir}/dump.json"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.dump["buildType"], "RELEASE");
    EXPECT_EQ(run.dump["state"], "PLAYING") << "no key ended or left the level";
    EXPECT_EQ(run.dump["stats"]["sceneLoads"], 2) << "no key reloaded the scene (boot, then the restaurant)";
    for (const char* name : kDesignersControls) EXPECT_FALSE(Shown(run.dump, name)) << name;
    // What a player has instead.
    for (const char* name : {"PlayerSettingsButton", "ReloadButton", "SpeedUpButton", "addButton"})
        EXPECT_TRUE(Shown(run.dump, name)) << name;
}

// A play with taps that vibrate and the state's changes: the player's build writes no debug line, the
// designers' build does.
TEST(ReleaseBuild, WritesNoDebugLogLine) {
    for (const bool release : {true, false}) {
        SCOPED_TRACE(release ? "--release" : "--developer");
        TempFolder dir;
        dir.write("s.script", "at 0.5 tap 540 960\nat 1 try-act upgrade-kitchen\nat 1.5 press PlayerSettingsButton\n");
        const HeadlessRun run = RunHeadless(dir, {release ? "--release" : "--developer", "--seconds", "2.5", "--data-dir",
                                                  "{dir}/data", "--script", "{dir}/s.script", "--log", "{dir}/run.log"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::ifstream in(dir.path() / "run.log");
        std::string line;
        int lines = 0, debugLines = 0;
        while (std::getline(in, line)) {
            ++lines;
            if (line.rfind("debug:", 0) == 0) ++debugLines;
        }
        EXPECT_GT(lines, 3);
        if (release)
            EXPECT_EQ(debugLines, 0);
        else
            EXPECT_GT(debugLines, 0);
    }
}

TEST(ReleaseBuild, TheDevelopersBuildIsTheRunnersDefaultAndKeepsItsControlsAndKeys) {
    for (const std::vector<std::string>& build : {std::vector<std::string>{}, {"--developer"}}) {
        SCOPED_TRACE(build.empty() ? "default" : build[0]);
        TempFolder dir;
        dir.write("s.script", "at 0.5 tap 540 960\nat 2 shot ignored.png\n");
        std::vector<std::string> args{"--seconds", "2.5", "--data-dir", "{dir}/data", "--script", "{dir}/s.script",
                                      "--dump", "{dir}/dump.json", "--shots-dir", "{dir}"};
        args.insert(args.end(), build.begin(), build.end());
        HeadlessRun run = RunHeadless(dir, args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.dump["buildType"], "DEVELOPMENT");
        for (const char* name : {"WinButton", "FailButton", "SettingsButton"}) EXPECT_TRUE(Shown(run.dump, name)) << name;

        dir.write("f.script", "at 0.5 tap 540 960\nat 2 key F\n");
        args = {"--seconds", "3", "--data-dir", "{dir}/data2", "--script", "{dir}/f.script", "--dump", "{dir}/f.json"};
        args.insert(args.end(), build.begin(), build.end());
        run = RunHeadless(dir, args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.dump["state"], "LEVEL_FAIL") << "the fail key works for designers";
    }
}

TEST(ReleaseBuild, APressOfADesignersButtonFailsAsAMissingWidget) {
    for (const char* name : {"WinButton", "FailButton", "SettingsButton"}) {
        SCOPED_TRACE(name);
        TempFolder dir;
        dir.write("s.script", std::string("at 0.5 tap 540 960\nat 2 press ") + name + "\n");
        const HeadlessRun run =
            RunHeadless(dir, {"--release", "--seconds", "3", "--data-dir", "{dir}/data", "--script", "{dir}/s.script"});
        EXPECT_EQ(run.exitCode, 3) << run.output;
        EXPECT_NE(run.output.find(name), std::string::npos) << run.output;
    }
}

TEST(ReleaseBuild, TheRetryAsksCancelKeepsTheRunAndConfirmResetsIt) {
    // Money and three upgrades bought, then the HUD's retry answered Cancel (by its button, by Escape and
    // by a tap on the dimmed screen), and at last Confirm.
    TempFolder dir;
    const std::string before =
        "at 0.5 tap 540 960\n"
        "at 1 act add-money\n"
        "at 1.5 act upgrade-kitchen\nat 1.6 act upgrade-restaurant\nat 1.7 act upgrade-income\n"
        "at 2 press ReloadButton\nat 2.5 press ConfirmCancelButton\n"
        "at 3 press ReloadButton\nat 3.5 key Escape\n"
        "at 4 press ReloadButton\nat 4.5 tap 540 200\n";
    dir.write("cancel.script", before);
    const HeadlessRun kept = RunHeadless(dir, {"--release", "--seconds", "5", "--data-dir", "{dir}/a", "--script",
                                               "{dir}/cancel.script", "--dump", "{dir}/kept.json"});
    ASSERT_EQ(kept.exitCode, 0) << kept.output;
    EXPECT_EQ(kept.dump["gameData"]["currKitchenLevel"], 1);
    EXPECT_EQ(kept.dump["gameData"]["currResLevel"], 1);
    EXPECT_EQ(kept.dump["gameData"]["currIncomeLevel"], 1);
    EXPECT_GT(kept.dump["gameData"]["Player"]["Money"].get<int>(), 90000);
    EXPECT_FALSE(Shown(kept.dump, "ConfirmPanel")) << "every answer closed the question";
    EXPECT_EQ(kept.dump["stats"]["sceneLoads"], 2);

    dir.write("confirm.script", before + "at 5 press ReloadButton\nat 5.5 press ConfirmYesButton\n");
    const HeadlessRun reset = RunHeadless(dir, {"--release", "--seconds", "6.5", "--data-dir", "{dir}/b", "--script",
                                                "{dir}/confirm.script", "--dump", "{dir}/reset.json"});
    ASSERT_EQ(reset.exitCode, 0) << reset.output;
    EXPECT_EQ(reset.dump["gameData"]["currKitchenLevel"], 0);
    EXPECT_EQ(reset.dump["gameData"]["currResLevel"], 0);
    EXPECT_EQ(reset.dump["gameData"]["Player"]["Money"], 0);
    EXPECT_EQ(reset.dump["stats"]["sceneLoads"], 3) << "the retry reloaded the restaurant";
}

TEST(ReleaseBuild, BothBuildsAtOnceAreRefused) {
    ExpectEachRefused({{{"--developer", "--release"}, "--developer and --release exclude each other"},
                       {{"--release", "--developer"}, "--developer and --release exclude each other"}});
}

TEST(ReleaseBuild, ARecordingOfThePlayersBuildReplaysAsThePlayersBuild) {
    TempFolder dir;
    dir.write("s.script", "at 0.5 tap 540 960\nat 2 key F\nat 3 act speed-up\n");
    const HeadlessRun recorded =
        RunHeadless(dir, {"--release", "--seconds", "5", "--data-dir", "{dir}/data", "--script", "{dir}/s.script",
                          "--record", "{dir}/run.replay", "--dump", "{dir}/recorded.json"});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    ASSERT_EQ(recorded.dump["state"], "PLAYING");
    TempFolder other;
    const HeadlessRun replayed =
        RunHeadless(other, {"--replay", (dir.path() / "run.replay").string(), "--dump", "{dir}/replayed.json"});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("Replay matched"), std::string::npos) << replayed.output;
    EXPECT_EQ(replayed.dump["buildType"], "RELEASE");
    EXPECT_EQ(replayed.dump["state"], "PLAYING") << "the recorded F key is a player's stray key again";
}

// The player's build from a fresh record with the scripted owner, the game quit and started again after
// each level (a long run): every level completes by play alone, Next opens the next look (street, park,
// seaside, night, then the repeat rule's), the levels done and the best time go on, and no designer's
// control ever shows.
TEST(ReleaseLevels, TheOwnerPlaysFromTheFirstLevelThroughTheFourLooksAndOn) {
    TempFolder dir;
    const char* const themes[] = {"Park", "Seaside", "Night", "Park", "Seaside"};
    double best = 0;
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Each level takes a little over 70 game minutes of the owner's play.
        const HeadlessRun run = RunHeadless(dir, {"--release", "--owner", "--seconds", "4800", "--data-dir", "{dir}/data",
                                                  "--dump", "{dir}/dump.json", "--log", "{dir}/log.txt"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json& d = run.dump;
        std::ostringstream log;
        log << std::ifstream(dir.path() / "log.txt").rdbuf();
        EXPECT_NE(log.str().find("Level " + std::to_string(level) + " complete after"), std::string::npos) << log.str();
        EXPECT_EQ(d["gameData"]["levelsCompleted"], level);
        ASSERT_EQ(d["gameData"]["LevelNumber"], level + 1) << "Next went on";
        EXPECT_EQ(d["level"]["number"], level + 1);
        EXPECT_EQ(d["level"]["theme"], themes[level - 1]);
        EXPECT_EQ(d["state"], "PLAYING") << "the next level's play started";
        EXPECT_EQ(d["gameData"]["goalLevel"], level + 1);
        EXPECT_LT(d["gameData"]["levelServed"].get<int>(), 800) << "the next level's goal started from none";
        EXPECT_FALSE(d["gameData"]["ShowTut"].get<bool>());
        const double levelBest = d["gameData"]["bestLevelSeconds"].get<double>();
        EXPECT_GT(levelBest, 0);
        if (level > 1) {
            EXPECT_LE(levelBest, best) << "the quickest level stays the best";
        }
        best = levelBest;
        for (const char* name : kDesignersControls) EXPECT_FALSE(Shown(d, name)) << name;
    }
}
