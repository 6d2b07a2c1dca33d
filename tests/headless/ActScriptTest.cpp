// Scripts that play through player actions by name, never a tap or a press: the tutorial up to a bought
// kitchen upgrade, and a refused action, which fails the run with the line and the reason.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "HeadlessRun.h"
#include "tests/support/FileText.h"

namespace {


TEST(ActScript, TheTutorialPlaysThroughToAKitchenUpgradeByActionsAlone) {
    TempFolder dir;
    dir.write("tutorial.script",
              "at 1 act start-play\n"
              "at 60 act buy-chef          # step 1; the first chef is affordable within a minute\n"
              "at 200 act upgrade-kitchen  # step 2\n"
              "at 201 quit\n");
    // The script quits at second 201, well before the 300 second limit. The placeholder {dir}
    // stands for the temporary folder the script was written to.
    const HeadlessRun run = RunHeadless(dir, {"--seconds", "300", "--data-dir", "{dir}/data", "--script",
                                              "{dir}/tutorial.script", "--dump", "{dir}/dump.json"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The run is const, so indexing cannot add a missing key; each key read here has to be in the
    // dump.
    const nlohmann::json& data = run.dump["gameData"];
    EXPECT_EQ(run.dump["state"], "PLAYING");
    EXPECT_TRUE(data["tut1"].get<bool>());
    EXPECT_TRUE(data["tut2"].get<bool>());
    EXPECT_FALSE(data["tut3"].get<bool>());
    // Steps 1 and 2 are done and step 3 is the one now shown, so the tutorial is still running.
    EXPECT_EQ(data["tutLevel"], 3);
    EXPECT_TRUE(data["ShowTut"].get<bool>());
    EXPECT_EQ(data["currChefAmount"], 1);
    EXPECT_EQ(data["currKitchenLevel"], 1);
    EXPECT_EQ(data["currKitchenStoves"], 2);
    // Paid 40 and 150 out of what the customers paid.
    EXPECT_EQ(data["Player"]["Money"].get<int>(), run.dump["stats"]["moneyEarned"].get<int>() - 40 - 150);
}

TEST(ActScript, ARefusedActionFailsTheRunWithItsLineAndReason) {
    TempFolder dir;
    dir.write("early.script",
              "at 1 act start-play\n"
              "at 2 act upgrade-kitchen\n"
              "at 3 act buy-chef\n");
    const HeadlessRun run = RunHeadless(dir, {"--seconds", "10", "--data-dir", "{dir}/data", "--script",
                                              "{dir}/early.script", "--dump", "{dir}/dump.json", "--log",
                                              "{dir}/run.log"});
    // Checked without ending the test, because the dump is read below: a run that fails on a
    // refused action still writes it.
    EXPECT_EQ(run.exitCode, 3) << run.output;
    // Script lines are counted from 1, so the second line is named. The same text must reach both
    // the program's output and the log file.
    const std::string line = "script line 2: act upgrade-kitchen: costs 150, the balance is 0 (not-affordable)";
    EXPECT_NE(run.output.find(line), std::string::npos) << run.output;
    EXPECT_NE(testsupport::FileText(dir.path() / "run.log").find(line), std::string::npos);
    // The run stopped there: the later line never ran, and nothing was bought.
    EXPECT_EQ(run.dump["gameData"]["currKitchenLevel"], 0);
    EXPECT_EQ(run.dump["gameData"]["currChefAmount"], 0);
}

TEST(ActScript, TryActSkipsARefusedActionAndTheRunGoesOn) {
    TempFolder dir;
    dir.write("lenient.script",
              "at 1 try-act buy-chef       # still in the main menu, and nothing to pay with\n"
              "at 1.5 try-act start-play\n"
              "at 2 try-act start-play     # already playing\n"
              "at 3 try-act no-such-thing\n");
    // No line quits, so the run ends at the 5 second limit and still counts as a success.
    const HeadlessRun run = RunHeadless(dir, {"--seconds", "5", "--data-dir", "{dir}/data", "--script",
                                              "{dir}/lenient.script", "--dump", "{dir}/dump.json", "--summary"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.dump["state"], "PLAYING");
    // Of four attempts only start-play at 1.5 is accepted. The early buy-chef, the repeated
    // start-play and the unknown action name are each counted as skipped.
    EXPECT_EQ(run.dump["stats"]["scriptActsSkipped"], 3);
    EXPECT_NE(run.output.find("scriptActsSkipped: 3"), std::string::npos) << run.output;
}

}  // namespace
