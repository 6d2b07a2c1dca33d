/*
 * Presses the screenshot key in a run with no renderer and checks that the run still ends
 * normally, logs a warning and creates no screenshots folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "HeadlessRun.h"

TEST(ScreenshotRun, TheShotKeyInARunThatDrawsNothingSaysSoAndWritesNothing) {
    TempFolder dir;
    // The press at 1.5 s falls inside the 2 s run, so it is handled before the end.
    dir.write("shot.script", "at 1.5 key F12\n");
    HeadlessRun run = RunHeadless(dir, {"--seconds", "2", "--data-dir", "{dir}/data", "--script", "{dir}/shot.script",
                                        "--log", "{dir}/run.log"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream log(dir.path() / "run.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("warning: Screenshots need a renderer, and this run draws nothing (null renderer): "
                              "no screenshot was written"),
              std::string::npos)
        << text.str();
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "screenshots"));
}
