// Recorded runs across the two programs: a run recorded in the window (its frame times vary, its screen is
// the window's) plays back exactly in the headless runner, and the window plays a recording back on
// screen, checking it as it goes.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/XvfbDisplay.h"

namespace {

class WindowReplayTest : public ::testing::Test {
protected:
    std::map<std::string, std::string> Env() const { return {{"DISPLAY", display.name()}, {"SDL_VIDEODRIVER", "x11"}}; }
    std::string Script(const std::string& text) const {
        const std::string path = dir.file("run.script");
        std::ofstream(path) << text;
        return path;
    }

    testsupport::XvfbDisplay display{"1280x1024x24"};
    testsupport::ScratchDir dir{"window-replay-test"};
};

TEST_F(WindowReplayTest, ARunRecordedInTheWindowPlaysBackExactlyHeadless) {
    const auto recorded = testsupport::RunChild(
        {GAME_WINDOW_BIN, "--data-dir", dir.file("data"), "--owner", "--script",
         Script("at 0.5 tap 540 960\nat 1.5 tap 300 1700\nat 2 drag 540 900 300 900 0.4\nat 4 quit\n"), "--record",
         dir.file("window.replay")},
        Env());
    ASSERT_FALSE(recorded.timedOut) << recorded.output;
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    std::ifstream in(dir.file("window.replay"));
    std::string line;
    int frameRuns = 0;
    while (std::getline(in, line)) frameRuns += line.find("\"dt\"") != std::string::npos;
    EXPECT_GT(frameRuns, 1) << "the window's frame times vary";

    const auto replayed = testsupport::RunChild({GAME_HEADLESS_BIN, "--replay", dir.file("window.replay")}, {});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("Replay matched"), std::string::npos) << replayed.output;
}

TEST_F(WindowReplayTest, TheWindowPlaysARecordingBackOnScreen) {
    const auto recorded = testsupport::RunChild({GAME_HEADLESS_BIN, "--seconds", "1", "--owner", "--data-dir",
                                                 dir.file("data"), "--record", dir.file("headless.replay")},
                                                {});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    // A small window: every recorded frame is drawn, and software GL draws a small one quickly.
    const auto replayed = testsupport::RunChild({GAME_WINDOW_BIN, "--replay", dir.file("headless.replay"), "--data-dir",
                                                 dir.file("replay-data"), "--width", "180"},
                                                Env());
    ASSERT_FALSE(replayed.timedOut) << replayed.output;
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("Replay matched: 60 frames, 1 state hashes"), std::string::npos) << replayed.output;
}

}  // namespace
