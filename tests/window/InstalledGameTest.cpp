// The programs installed with `cmake --install` into a prefix of their own, under their installed names:
// they find their data files there, beside bin/, and nowhere else; bad data ends a run with one message
// naming file and field, and exit status 2 (the window shows the message in a box too).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/PngFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/XvfbDisplay.h"
#include "tests/support/FileText.h"
#include "tests/support/MessageBoxChild.h"

namespace fs = std::filesystem;

namespace {


// Gives each test its own installation inside a scratch folder, so a test may spoil or move it
// without touching the build tree or another test.
class InstalledGameTest : public ::testing::Test {
protected:
    // The bad-data test also calls this directly, to reinstall between its cases. In the normal
    // run a failed install here keeps the test body from starting.
    void SetUp() override {
        const auto install = testsupport::RunChild({CMAKE_COMMAND, "--install", GAME_BUILD_DIR, "--prefix", prefix()});
        ASSERT_EQ(install.exitCode, 0) << install.output;
    }
    std::string prefix() const { return dir.file("prefix"); }
    fs::path dataFile(const std::string& name) const {
        return fs::path(prefix()) / "share/idle-restaurant/content/data" / name;
    }
    // Reads, changes and rewrites one installed data file. The temporary stream closes at the end
    // of its statement, so the new text is on disk before a program starts. A missing file reads
    // as "" and makes parse throw, which fails the test.
    void Edit(const std::string& name, const std::function<void(nlohmann::json&)>& change) const {
        nlohmann::json root = nlohmann::json::parse(testsupport::FileText(dataFile(name)));
        change(root);
        std::ofstream(dataFile(name), std::ios::trunc) << root.dump(2);
    }
    // Plays a short scripted run and waits for its result. Script, player data and dump lie beside
    // the prefix, not in it, so they survive when the prefix is moved or deleted; a second run in
    // one test reuses the same paths.
    testsupport::ChildResult Headless(const std::string& bin, double seconds = 3) const {
        const std::string script = dir.file("tap.script");
        std::ofstream(script) << "at 1 tap 540 960\n";
        return testsupport::RunChild({bin, "--seconds", std::to_string(seconds), "--script", script, "--data-dir",
                                      dir.file("data"), "--dump", dir.file("dump.json")});
    }

    // Removes the installation and whatever the runs wrote when the test object goes.
    testsupport::ScratchDir dir{"installed-game-test"};
};

}  // namespace

TEST_F(InstalledGameTest, TheInstalledRunnerPlaysFromItsPrefixAndFromWhereverThePrefixIsMoved) {
    EXPECT_TRUE(fs::is_regular_file(fs::path(prefix()) / "bin/idle-restaurant"));
    // The fonts are the system's (fonts-dejavu-core), linked rather than copied.
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        const fs::path installed = fs::path(prefix()) / "share/idle-restaurant/fonts" / font;
        EXPECT_TRUE(fs::is_symlink(installed)) << installed;
        // Both sides are resolved because the system's font path may itself pass through links.
        // canonical throws on a dangling link, so a missing font fails the test too.
        EXPECT_EQ(fs::canonical(installed), fs::canonical(fs::path("/usr/share/fonts/truetype/dejavu") / font));
    }
    auto run = Headless(prefix() + "/bin/idle-restaurant-headless");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json dump = nlohmann::json::parse(testsupport::FileText(dir.file("dump.json")));
    EXPECT_EQ(dump["scene"], 1);
    EXPECT_EQ(dump["state"], "PLAYING");

    const std::string moved = dir.file("elsewhere");
    // After the rename the old prefix is gone, so a runner relying on the path it was installed to
    // would find no data and fail.
    fs::rename(prefix(), moved);
    run = Headless(moved + "/bin/idle-restaurant-headless");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(InstalledGameTest, BadDataFilesStopTheRunnerWithOneMessageNamingFileAndField) {
    // One way to break a fresh installation, and the text that the runner's output must then
    // contain.
    struct BadCase {
        std::string name;
        std::function<void()> spoil;
        std::string message;
    };
    // The spoil functions capture the fixture by reference and run only inside the loop below,
    // after the reinstall.
    const std::vector<BadCase> cases{
        {"missing field", [&] { Edit("economy.json", [](nlohmann::json& j) { j["cookTimeAdust"].erase("value"); }); },
         "content/data/economy.json: field 'cookTimeAdust.value': is missing"},
        {"field of the wrong kind",
         [&] { Edit("cameras.json", [](nlohmann::json& j) { j["freeCamera"]["panMargin"] = "wide"; }); },
         "content/data/cameras.json: field 'freeCamera.panMargin': must be a number"},
        {"not JSON", [&] { std::ofstream(dataFile("menu.json"), std::ios::trunc) << "{ dishes: "; },
         "content/data/menu.json: not valid JSON"},
        {"missing file", [&] { fs::remove(dataFile("restaurant.json")); }, "content/data/restaurant.json: cannot read"},
        {"no content folder at all", [&] { fs::remove_all(fs::path(prefix()) / "share"); },
         "cannot read (no content folder ../share/idle-restaurant/content beside"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a clean tree, as the previous case left a broken file or none. Without this,
        // its fault could be the one reported.
        fs::remove_all(prefix());
        SetUp();
        c.spoil();
        const auto run = Headless(prefix() + "/bin/idle-restaurant-headless");
        EXPECT_EQ(run.exitCode, 2) << run.output;
        // rfind with position 0 matches only at the very start, so no other output may come before
        // the message. The prefix is game-headless although the program was started under its
        // installed name.
        EXPECT_EQ(run.output.rfind("game-headless: content/data/", 0), 0u) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // The C++ runtime prints this word when an exception goes uncaught; the error must end in
        // an orderly exit instead.
        EXPECT_EQ(run.output.find("terminate"), std::string::npos) << run.output;
    }
}

TEST_F(InstalledGameTest, TheWindowShowsBadDataInABoxAndExitsWithTwo) {
    // Declared before the game, so it is destroyed after it and the display outlasts the window.
    testsupport::XvfbDisplay display;
    Edit("economy.json", [](nlohmann::json& j) { j["cookTimeAdust"].erase("value"); });
    // SDL is told to use X11, so that the window opens on the virtual display and not on a desktop
    // session the tests may be running in.
    testsupport::ChildProcess game({prefix() + "/bin/idle-restaurant", "--data-dir", dir.file("data")},
                                   {{"DISPLAY", display.name()}, {"SDL_VIDEODRIVER", "x11"}});
    const std::string message = "game: content/data/economy.json: field 'cookTimeAdust.value': is missing";
    // The box's process is recognised by its /proc exe link, which holds a resolved path, so the
    // expected path has to be resolved as well.
    const std::string box = testsupport::FindMessageBox(game, message, fs::canonical(prefix() + "/bin/idle-restaurant"));
    ASSERT_FALSE(box.empty()) << game.output();

    // The box is on the screen: text and button on a dark panel over the black desktop.
    const std::string shot = dir.file("box.png");
    engine::PixelImage image;
    bool shown = false;
    // The box's process can exist before its window is drawn, so the screen is grabbed up to 40
    // times with a pause after each dark picture.
    for (int i = 0; i < 40 && !shown; ++i) {
        const auto grab = testsupport::RunChild({"import", "-window", "root", shot}, {{"DISPLAY", display.name()}}, 30);
        ASSERT_EQ(grab.exitCode, 0) << grab.output;
        ASSERT_TRUE(engine::png::read(shot, image));
        int lit = 0;
        // Looks at the red byte of each four-byte pixel. The black desktop and the dark panel stay
        // below 200, so light text is what counts.
        for (std::size_t i4 = 0; i4 < image.rgba.size(); i4 += 4) lit += image.rgba[i4] > 200 ? 1 : 0;
        shown = lit > 50;  // the message's light text
        if (!shown) game.wait(0.1);
    }
    EXPECT_TRUE(shown);

    // Dismissing the box (its process ends) ends the game with status 2.
    ::kill(std::stoi(box), SIGKILL);
    // A hang and a wrong status are checked apart, so a failure shows which of them happened.
    const auto result = game.finish(30);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 2) << result.output;
}

// Covers installed and build-tree programs alike: the same option must answer with whichever file
// name was used to start it.
TEST_F(InstalledGameTest, EveryProgramAnswersVersionAndHelpUnderTheNameItWasStartedAs) {
    const std::string bin = prefix() + "/bin/";
    struct Program {
        std::string path;
        std::string name;
    };
    const std::vector<Program> programs{
        {bin + "idle-restaurant", "idle-restaurant"},
        {bin + "idle-restaurant-headless", "idle-restaurant-headless"},
        {bin + "idle-restaurant-level-tool", "idle-restaurant-level-tool"},
        {bin + "idle-restaurant-sound-tool", "idle-restaurant-sound-tool"},
        {GAME_WINDOW_BIN, "game"},
        {GAME_HEADLESS_BIN, "game-headless"},
        {LEVEL_TOOL_BIN, "level-tool"},
    };
    for (const Program& p : programs) {
        SCOPED_TRACE(p.path);
        const auto version = testsupport::RunChild({p.path, "--version"});
        EXPECT_EQ(version.exitCode, 0);
        // Compares the whole output, so an extra line or warning also fails. GAME_VERSION has to
        // be a string literal, since it is joined to its neighbours at compile time.
        EXPECT_EQ(version.output, p.name + " (Idle Restaurant) " GAME_VERSION "\n");
        const auto help = testsupport::RunChild({p.path, "--help"});
        EXPECT_EQ(help.exitCode, 0);
        // The blank after the name matters: without it, help for idle-restaurant-headless would
        // also pass as help for idle-restaurant.
        EXPECT_EQ(help.output.rfind("Usage: " + p.name + " ", 0), 0u) << help.output;
        EXPECT_NE(help.output.find("  --version "), std::string::npos) << help.output;
    }
    // The window's help points at the runner installed beside it.
    const auto help = testsupport::RunChild({bin + "idle-restaurant", "--help"});
    EXPECT_NE(help.output.find("see idle-restaurant-headless --help"), std::string::npos) << help.output;
    // The build-tree name must not slip into installed help. The search cannot trip over
    // idle-restaurant-headless, which does not contain game-headless.
    EXPECT_EQ(help.output.find("game-headless"), std::string::npos) << help.output;
    // Both programs take the scripted player's habit and the calendar clock, and say so.
    for (const char* program : {GAME_WINDOW_BIN, GAME_HEADLESS_BIN}) {
        const auto usage = testsupport::RunChild({program, "--help"});
        // The trailing blanks keep a longer option with the same beginning from matching.
        for (const char* option : {"  --player HABIT ", "  --now SECONDS "})
            EXPECT_NE(usage.output.find(option), std::string::npos) << program << " " << option << "\n" << usage.output;
    }
}
