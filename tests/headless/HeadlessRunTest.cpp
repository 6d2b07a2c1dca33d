/*
 * Starts the headless game as a separate process and judges it from outside, by its exit status,
 * its printed text and the JSON dump it writes. Each test keeps script, save data and dump in a
 * TempFolder, whose path replaces "{dir}" in the arguments. Bad options run through one
 * parameterized test; the other tests pass a fixed run length, often with a small script of timed
 * inputs, and compare the outcome. Where dump fields are read, the exit code is asserted first,
 * because the dump stays empty when none was written.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include "tests/support/CaseName.h"

#include "HeadlessRun.h"

namespace {

// One row of the option table. `outputHas` is searched for as a substring, so a row pins only the
// part of the message that matters.
struct OptionCase {
    std::string name;
    std::vector<std::string> args;
    int exitCode;
    std::string outputHas;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of OptionCase.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class HeadlessOptionsTest : public ::testing::TestWithParam<OptionCase> {};

// The expected status comes from the row because --help is a success with status 0, while the
// refusals give 2.
TEST_P(HeadlessOptionsTest, BadOptionsFailWithAClearMessage) {
    TempFolder dir;
    const OptionCase& c = GetParam();
    HeadlessRun run = RunHeadless(dir, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.outputHas), std::string::npos) << run.output;
}

// The frame-count rows fail for different reasons. 1e19 seconds at 60 frames a second is 6e20
// frames, beyond a 64-bit counter. 1e-50 is positive but below the smallest float (about 1.4e-45),
// so it would turn into 0 if narrowed. 0.01 seconds at 0.1 seconds a frame is a tenth of a frame,
// so nothing would run.
INSTANTIATE_TEST_SUITE_P(
    Table, HeadlessOptionsTest,
    ::testing::Values(
        OptionCase{"Help", {"--help"}, 0, "Usage: game-headless"},
        OptionCase{"UnknownOption", {"--bogus"}, 2, "unknown option '--bogus'"},
        OptionCase{"SecondsWithoutValue", {"--seconds"}, 2, "--seconds needs"},
        OptionCase{"SecondsNotANumber", {"--seconds", "ten"}, 2, "--seconds needs"},
        OptionCase{"NegativeSeconds", {"--seconds", "-1"}, 2, "--seconds needs"},
        OptionCase{"FractionalSeed", {"--seed", "1.5"}, 2, "--seed needs"},
        OptionCase{"ZeroFrameTime", {"--frame-time", "0"}, 2, "--frame-time needs"},
        OptionCase{"MissingScriptFile", {"--script", "{dir}/missing.script"}, 2, "cannot read script"},
        // Runs that would count no frame or more frames than a run can count.
        OptionCase{"SecondsOverflowingTheFrameCount", {"--seconds", "1e19"}, 2, "more frames than a run can count"},
        OptionCase{
            "FrameTimeOverflowingTheFrameCount", {"--frame-time", "1e-30"}, 2, "more frames than a run can count"},
        OptionCase{"FrameTimeBelowAFloat", {"--frame-time", "1e-50"}, 2, "more frames than a run can count"},
        OptionCase{"NoSeconds", {"--seconds", "0"}, 2, "gives no frame"},
        OptionCase{"LessThanAFrame", {"--seconds", "0.01", "--frame-time", "0.1"}, 2, "gives no frame"},
        OptionCase{"DumpIntoAMissingFolder", {"--dump", "{dir}/no/such/dump.json"}, 2, "--dump folder"},
        OptionCase{"DumpIntoAFolderName", {"--dump", "{dir}"}, 2, "is a folder"},
        OptionCase{"ScriptIsAFolder", {"--script", "{dir}"}, 2, "it is a folder"},
        OptionCase{"ScriptIsADevice", {"--script", "/dev/null"}, 2, "not a regular file"}),
    testsupport::CaseName());

TEST(HeadlessScript, ABadLineFailsTheRunNamingTheLine) {
    TempFolder dir;
    // The comment line counts too: "fly" is the unknown command and stands on the third line,
    // after a valid tap, so the message has to say 3.
    dir.write("bad.script", "# fine\nat 1 tap 540 960\nat 2 fly 1 2\n");
    HeadlessRun run = RunHeadless(dir, {"--seconds", "3", "--data-dir", "{dir}/data", "--script", "{dir}/bad.script"});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("line 3"), std::string::npos) << run.output;
}

TEST(HeadlessScript, PressingAWidgetThatIsNotThereFailsTheRun) {
    TempFolder dir;
    dir.write("press.script", "at 1 press NoSuchButton\n");
    // The press is due at second 1 of 3, so the run reaches it. Only a non-zero status is asked
    // for, with the widget's name in the output.
    HeadlessRun run = RunHeadless(dir, {"--seconds", "3", "--data-dir", "{dir}/data", "--script", "{dir}/press.script"});
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("NoSuchButton"), std::string::npos) << run.output;
}

// No script is given, so the game is still in its main menu at the end. Two seconds make 120
// frames, which pins the default of 60 frames a second that other tests count on.
TEST(HeadlessDump, HoldsTheRecordStateSceneTimeScaleWidgetsAndCounters) {
    TempFolder dir;
    HeadlessRun run = RunHeadless(dir, {"--seconds", "2", "--data-dir", "{dir}/data", "--dump", "{dir}/dump.json"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.dump.is_object()) << run.dumpText;
    EXPECT_TRUE(run.dump["gameData"].is_object());
    EXPECT_TRUE(run.dump["gameData"]["Settings"].is_object());
    EXPECT_EQ(run.dump["state"], "MAIN_MENU");
    EXPECT_EQ(run.dump["scene"], 1);
    EXPECT_EQ(run.dump["timeScale"], 1.0);
    EXPECT_TRUE(run.dump["ui"].is_object());
    EXPECT_TRUE(run.dump["stats"].is_object());
    EXPECT_EQ(run.dump["stats"]["frames"], 120);
}

// A player who buys no table: within eight minutes the line's head gives up for want of a chair, and the
// dump counts it among the customers lost, beside those who left angry.
TEST(HeadlessDump, CountsACustomerWhoGaveUpInTheLineAsLost) {
    TempFolder dir;
    HeadlessRun run = RunHeadless(dir, {"--player", "none", "--seconds", "480", "--data-dir", "{dir}/data", "--dump",
                                        "{dir}/dump.json"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& stats = run.dump["stats"];
    // At least one such customer is required, otherwise the sum below would also hold as 0 = 0 +
    // 0.
    EXPECT_GE(stats["customersLeftQueue"].get<int>(), 1);
    EXPECT_EQ(stats["customersLost"].get<int>(), stats["customersLeftQueue"].get<int>() + stats["customersAngry"].get<int>());
    // Everyone who came is served, still inside, or lost.
    EXPECT_LE(stats["customersServed"].get<int>() + stats["customersLost"].get<int>(), stats["customersSpawned"].get<int>());
}

TEST(HeadlessDump, QuitInTheScriptEndsTheRunEarlyThroughTheQuitPath) {
    TempFolder dir;
    dir.write("quit.script", "at 1 quit\n");
    HeadlessRun run = RunHeadless(dir, {"--seconds", "30", "--data-dir", "{dir}/data", "--script", "{dir}/quit.script",
                                        "--dump", "{dir}/dump.json"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The quit at second 1 falls at about frame 60, and 62 leaves a little slack. A run that
    // ignored it would count 30 * 60 = 1800 frames.
    EXPECT_LE(run.dump["stats"]["frames"].get<int>(), 62);
    EXPECT_EQ(run.dump["stats"]["applicationQuit"], 1);
}

// The two runs use separate folders, so the second can't load what the first saved. "{dir}" is
// filled in for each run, which lets both share one argument list.
TEST(HeadlessDeterminism, TheSameSeedAndScriptGiveTheSameDump) {
    TempFolder a;
    TempFolder b;
    const std::string script = "at 1 tap 540 960\nat 2 drag 540 960 300 900 0.5\nat 4 key A\n";
    a.write("s.script", script);
    b.write("s.script", script);
    const std::vector<std::string> args = {"--seconds", "20", "--seed", "7", "--data-dir", "{dir}/data",
                                           "--script", "{dir}/s.script", "--dump", "{dir}/dump.json"};
    HeadlessRun first = RunHeadless(a, args);
    HeadlessRun second = RunHeadless(b, args);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    // Two missing dumps would compare equal, so an empty one has to stop the test here. The
    // comparison is on the raw text, which makes key order and number formatting count as well.
    ASSERT_FALSE(first.dumpText.empty());
    EXPECT_EQ(first.dumpText, second.dumpText);
}

}  // namespace

namespace {

// A panel counts as hidden when its widget is absent from the dump's "ui" object, so each step
// names one widget that must be there and others that must not.
TEST(HeadlessScreens, OnlyTheCurrentStatesPanelIsVisible) {
    struct Step {
        std::string script;
        std::string state;
        std::string visible;
        std::vector<std::string> hidden;
    };
    // Keys B, C and D lead to playing, level complete and level fail. The last row goes into play
    // and returns with key A half a second later, to show that the money text goes away again.
    const std::vector<Step> steps = {
        {"", "MAIN_MENU", "TapToPlayText", {"MoneyText", "LevelCompleteText", "LevelFailText"}},
        {"at 1 key B\n", "PLAYING", "MoneyText", {"TapToPlayText", "LevelCompleteText", "LevelFailText"}},
        {"at 1 key C\n", "LEVEL_COMPLETE", "LevelCompleteText", {"TapToPlayText", "MoneyText", "LevelFailText"}},
        {"at 1 key D\n", "LEVEL_FAIL", "LevelFailText", {"TapToPlayText", "MoneyText", "LevelCompleteText"}},
        {"at 1 key B\nat 1.5 key A\n", "MAIN_MENU", "TapToPlayText", {"MoneyText"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.script);
        // A new folder for each step keeps one step's save from deciding the state the next one
        // starts in.
        TempFolder dir;
        dir.write("s.script", step.script);
        HeadlessRun run = RunHeadless(dir, {"--seconds", "2", "--data-dir", "{dir}/data", "--script", "{dir}/s.script",
                                            "--dump", "{dir}/dump.json"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.dump["state"], step.state);
        EXPECT_TRUE(run.dump["ui"].contains(step.visible)) << run.dump["ui"].dump();
        for (const std::string& h : step.hidden) EXPECT_FALSE(run.dump["ui"].contains(h)) << h;
    }
}

}  // namespace

// Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
// here does. The runner therefore has to look at the file's type before it opens it.
TEST(HeadlessScript, AFifoAsTheScriptIsRefusedAtOnceInsteadOfWaitingForAWriter) {
    TempFolder dir;
    const std::string fifo = (dir.path() / "input.script").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    HeadlessRun run = RunHeadless(dir, {"--seconds", "1", "--data-dir", "{dir}/data", "--script", fifo});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("not a regular file"), std::string::npos) << run.output;
}

TEST(HeadlessScript, AScriptOverTheSizeCapIsRefusedUnread) {
    TempFolder dir;
    // The content is one long comment line, which would be harmless as a script, so size is the
    // only ground for refusing it.
    dir.write("huge.script", std::string((1u << 20) + 1, '#'));  // one byte over the 1 MiB cap
    HeadlessRun run = RunHeadless(dir, {"--seconds", "1", "--data-dir", "{dir}/data", "--script", "{dir}/huge.script"});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("more than the 1048576"), std::string::npos) << run.output;
}

TEST(HeadlessSaves, ARunWhoseSavesFailedSaysSoAndFails) {
    // The data folder is a plain file: no save can reach the disk.
    TempFolder dir;
    dir.write("data", "not a folder");
    HeadlessRun run = RunHeadless(dir, {"--seconds", "1", "--data-dir", "{dir}/data", "--summary"});
    // Status 5 sets a failed save apart from the 2 of a refused option: the run itself goes
    // through and still prints its summary.
    EXPECT_EQ(run.exitCode, 5) << run.output;
    EXPECT_NE(run.output.find("the game could not be saved"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Saved: no"), std::string::npos) << run.output;

    // The same run into a folder passes and says nothing of the kind.
    HeadlessRun good = RunHeadless(dir, {"--seconds", "1", "--data-dir", "{dir}/good", "--summary"});
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_EQ(good.output.find("could not be saved"), std::string::npos) << good.output;
}
