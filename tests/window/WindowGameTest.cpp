// bin/game end to end on a virtual X display of its own, the x11 driver forced (with no display SDL would
// quietly fall back to its off-screen driver and no window would exist).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/PngFile.h"
#include "engine/platform/DataFolderLock.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/XvfbDisplay.h"
#include "tests/support/FileText.h"
#include "tests/support/MessageBoxChild.h"

namespace fs = std::filesystem;

namespace {


class WindowGameTest : public ::testing::Test {
protected:
    std::map<std::string, std::string> Env() const {
        return {{"DISPLAY", display.name()}, {"SDL_VIDEODRIVER", "x11"}};
    }
    std::string Script(const std::string& text) const {
        const std::string path = dir.file("run.script");
        std::ofstream(path) << text;
        return path;
    }
    std::vector<std::string> Game(std::vector<std::string> args) const {
        std::vector<std::string> argv{GAME_WINDOW_BIN, "--data-dir", dir.file("data"), "--log", dir.file("log.txt")};
        argv.insert(argv.end(), args.begin(), args.end());
        return argv;
    }
    nlohmann::json Json(const std::string& path) const {
        return nlohmann::json::parse(testsupport::FileText(path), nullptr, false);
    }

    testsupport::XvfbDisplay display{"1280x1024x24"};
    testsupport::ScratchDir dir{"window-game-test"};
};

}  // namespace

TEST_F(WindowGameTest, AScriptedClickStartsPlayAndQuittingSavesAndExitsZero) {
    const auto run = testsupport::RunChild(
        Game({"--script", Script("at 1 tap 540 960\nat 2.5 quit\n"), "--dump", dir.file("dump.json")}), Env());
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string log = testsupport::FileText(dir.file("log.txt"));
    EXPECT_NE(log.find("x11 video"), std::string::npos) << log;
    const nlohmann::json dump = Json(dir.file("dump.json"));
    ASSERT_TRUE(dump.is_object()) << run.output;
    EXPECT_EQ(dump["state"], "PLAYING");
    EXPECT_EQ(dump["scene"], 1);
    EXPECT_EQ(dump["stats"]["applicationQuit"], 1);
    // The window runs in real time: the quit came 2.5 s after the start, whatever the frame rate was.
    EXPECT_GE(dump["stats"]["unscaledTime"].get<double>(), 2.5 - 1e-3);
    EXPECT_GT(dump["stats"]["frames"].get<int>(), 1);
    EXPECT_TRUE(fs::exists(dir.file("data/GameData.vorn")));
}

// The scripted owner with nobody to start play starts it as the headless runner's does, with a tap.
TEST_F(WindowGameTest, TheOwnerWithoutAScriptStartsPlay) {
    const auto run = testsupport::RunChild(Game({"--owner", "--seconds", "2", "--dump", dir.file("dump.json")}), Env());
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Json(dir.file("dump.json"))["state"], "PLAYING") << run.output;
}

TEST_F(WindowGameTest, AScreenshotOfTheRunningWindowIsNotBlank) {
    // Started without waiting for its end, because the screen has to be grabbed while the window
    // is still up.
    testsupport::ChildProcess game(Game({"--seconds", "30"}), Env());
    const std::string shot = dir.file("screen.png");
    engine::PixelImage image;
    bool drawn = false;
    // The window's centre is drawn once its frames are up; Xvfb's empty root is all black.
    for (int attempt = 0; attempt < 60 && !drawn; ++attempt) {
        game.wait(0.25);
        const auto grab = testsupport::RunChild({"import", "-window", "root", shot}, Env(), 30);
        ASSERT_EQ(grab.exitCode, 0) << grab.output;
        ASSERT_TRUE(engine::png::read(shot, image));
        const std::uint8_t* centre = image.pixel(image.width / 2, image.height / 2);
        // The bytes are promoted to int before adding, so the sum cannot wrap: 128 + 128 + 0 is
        // 256, not 0.
        drawn = centre[0] + centre[1] + centre[2] > 0;
    }
    ASSERT_TRUE(drawn) << game.output();
    std::set<std::uint32_t> colours;
    // Every eighth pixel each way is enough here: a 1280x1024 picture gives 160 * 128 = 20480
    // samples.
    for (int y = 0; y < image.height; y += 8)
        for (int x = 0; x < image.width; x += 8) {
            const std::uint8_t* p = image.pixel(x, y);
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
        }
    EXPECT_GE(colours.size(), 2u) << "the window and the desktop around it";
}

TEST_F(WindowGameTest, TheWindowRemembersItsSizeAndPosition) {
    fs::create_directories(dir.file("data"));
    std::ofstream(dir.file("data/window.json")) << R"({"x": 30, "y": 40, "width": 360, "height": 640})";
    const std::string quit = Script("at 0.5 quit\n");
    auto run = testsupport::RunChild(Game({"--script", quit}), Env());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(testsupport::FileText(dir.file("log.txt")).find("Window 360x640 pixels"), std::string::npos);
    nlohmann::json saved = Json(dir.file("data/window.json"));
    EXPECT_EQ(saved, nlohmann::json::parse(R"({"x": 30, "y": 40, "width": 360, "height": 640})"));

    // Asked sizes win over the remembered one and are remembered in turn.
    run = testsupport::RunChild(Game({"--script", quit, "--width", "300", "--height", "500"}), Env());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    saved = Json(dir.file("data/window.json"));
    EXPECT_EQ(saved["width"], 300);
    EXPECT_EQ(saved["height"], 500);
    EXPECT_EQ(saved["x"], 30);
}

TEST_F(WindowGameTest, AnUnreadablePlacementFileFitsTheWindowToTheDesktopAndIsReplaced) {
    fs::create_directories(dir.file("data"));
    std::ofstream(dir.file("data/window.json")) << "{\"x\": \"left\"";
    const auto run = testsupport::RunChild(Game({"--script", Script("at 0.5 quit\n")}), Env());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = testsupport::FileText(dir.file("log.txt"));
    EXPECT_NE(log.find("unreadable"), std::string::npos) << log;
    EXPECT_NE(log.find("Window 518x922 pixels"), std::string::npos) << log;
    EXPECT_EQ(Json(dir.file("data/window.json"))["height"], 922);
}

// A FIFO planted at the remembered placement never holds the window up: the placement is not read and
// the window fits the desktop.
TEST_F(WindowGameTest, AFifoAtThePlacementFileIsRefusedAndTheWindowFitsTheDesktop) {
    fs::create_directories(dir.file("data"));
    ASSERT_EQ(::mkfifo(dir.file("data/window.json").c_str(), 0600), 0);
    const auto run = testsupport::RunChild(Game({"--script", Script("at 0.5 quit\n")}), Env(), 60);
    ASSERT_FALSE(run.timedOut) << "the start hung on the FIFO";
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::string log = testsupport::FileText(dir.file("log.txt"));
    EXPECT_NE(log.find("Window placement not read"), std::string::npos) << log;
    EXPECT_NE(log.find("not a regular file"), std::string::npos) << log;
}

TEST_F(WindowGameTest, OptionsOfTheHeadlessRunnerOnlyAndBadSizesAreRefused) {
    // A number can be refused for its range too: 20 and -1 parse as integers but get the same
    // message as a word.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--width", "wide"}, "--width needs a whole number"},
        {{"--height", "20"}, "--height needs a whole number"},
        {{"--frame-time", "0.1"}, "--frame-time is an option of game-headless only"},
        {{"--balance-report", "x.csv"}, "--balance-report is an option of game-headless only"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--bogus"}, "unknown option '--bogus'"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(message);
        const auto run = testsupport::RunChild(Game(args), Env());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
    }
}

// An output the run could never write is refused before the window opens: nothing is played, nothing
// saved, rather than a whole session whose recording or dump is then lost.
TEST_F(WindowGameTest, OutputsIntoAMissingFolderOrOntoAFolderAreRefusedBeforeTheWindowOpens) {
    fs::create_directories(dir.file("taken"));
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--dump", dir.file("missing/dump.json")}, "--dump folder '" + dir.file("missing") + "' does not exist"},
        {{"--record", dir.file("missing/run.jsonl")}, "--record folder '" + dir.file("missing") + "' does not exist"},
        {{"--widget-map", dir.file("missing/map.json")}, "--widget-map folder '" + dir.file("missing") + "' does not exist"},
        {{"--widget-map", dir.file("taken")}, "--widget-map '" + dir.file("taken") + "' is a folder"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(message);
        std::vector<std::string> argv{"--seconds", "1"};
        argv.insert(argv.end(), args.begin(), args.end());
        const auto run = testsupport::RunChild(Game(argv), Env());
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(dir.file("data/GameData.vorn")));
        EXPECT_FALSE(fs::exists(dir.file("log.txt")));
    }
}

// A second copy of the game on a data folder another program holds tells the player in a box (nobody
// reads standard error of a windowed game) and leaves every file of the folder as it was.
TEST_F(WindowGameTest, ASecondCopyOnAHeldDataFolderSaysSoInABoxAndTouchesNoFile) {
    fs::create_directories(dir.file("data"));
    std::ofstream(dir.file("data/GameData.vorn")) << "the first copy's save";
    const engine::DataFolderLock::Result held = engine::DataFolderLock::Take(dir.file("data"));
    ASSERT_NE(held.lock, nullptr) << held.error;

    testsupport::ChildProcess game(Game({"--seconds", "30"}), Env());
    const std::string message = "game: the data folder " + dir.file("data") + " is in use by another copy of the game";
    const std::string box = testsupport::FindMessageBox(game, message, fs::canonical(GAME_WINDOW_BIN));
    ASSERT_FALSE(box.empty()) << game.output();
    ::kill(std::stoi(box), SIGKILL);
    const auto result = game.finish(30);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_EQ(testsupport::FileText(dir.file("data/GameData.vorn")), "the first copy's save");
    EXPECT_FALSE(fs::exists(dir.file("data/window.json")));
    EXPECT_FALSE(fs::exists(dir.file("log.txt")));
}

TEST_F(WindowGameTest, TheQualityAndMemoryOptionsPutTheWindowOnTheirTier) {
    struct Case {
        std::vector<std::string> args;
        int level;
        int fps;
    };
    // Two rows share 30 frames per second, so the level is what tells them apart.
    const std::vector<Case> cases{{{"--quality", "1"}, 1, 30}, {{"--memory-gib", "2"}, 0, 30}, {{"--quality", "3"}, 3, 60}};
    for (const Case& c : cases) {
        // Reads two arguments from the row, so a row needs at least an option and its value.
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::vector<std::string> args{"--script", Script("at 0.5 quit\n"), "--dump", dir.file("dump.json")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto run = testsupport::RunChild(Game(args), Env());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // Held by value, since the parsed document is a temporary that is gone after this
        // statement.
        const nlohmann::json quality = Json(dir.file("dump.json"))["quality"];
        EXPECT_EQ(quality["qualityLevel"], c.level) << quality.dump();
        EXPECT_EQ(quality["targetFrameRate"], c.fps) << quality.dump();
    }
}

// Under Xvfb the window draws with Mesa's llvmpipe: left to the device, the tier is the low one, whatever
// this machine's memory says, and it adapts; the main menu left alone soon stops drawing frames that
// look like the one on screen.
TEST_F(WindowGameTest, OnASoftwareRendererTheTierIsLowAndAnIdleMenuStopsDrawing) {
    const auto run = testsupport::RunChild(Game({"--seconds", "8", "--dump", dir.file("dump.json")}), Env());
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = testsupport::FileText(dir.file("log.txt"));
    ASSERT_NE(log.find("llvmpipe"), std::string::npos) << log;
    EXPECT_NE(log.find("tier LOW instead of the device's"), std::string::npos) << log;
    const nlohmann::json quality = Json(dir.file("dump.json"))["quality"];
    EXPECT_EQ(quality["qualityLevel"], 1) << quality.dump();
    EXPECT_NE(log.find("Dynamic resolution: "), std::string::npos) << log;
    const std::size_t at = log.find("Frames drawn: ");
    ASSERT_NE(at, std::string::npos) << log;
    long drawn = -1, inPart = -1, skipped = -1;
    ASSERT_EQ(std::sscanf(log.c_str() + at, "Frames drawn: %ld (%ld only where something moved), unchanged and not drawn: %ld",
                          &drawn, &inPart, &skipped),
              3)
        << log;
    EXPECT_GT(drawn, 0);
    EXPECT_GT(inPart, 0) << "the figures' breathing is drawn only where they stand";
    EXPECT_LT(inPart, drawn);
    EXPECT_GT(skipped, drawn) << "after its first seconds the menu shows the same picture";
    EXPECT_EQ(drawn + skipped, Json(dir.file("dump.json"))["stats"]["frames"].get<long>());
}
