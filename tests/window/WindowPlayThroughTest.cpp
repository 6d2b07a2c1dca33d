// The whole loop played with the mouse in the real window: bin/game on a virtual X display of its own
// (x11 driver forced), the X pointer moved and pressed by xdotool over the drawn controls, a picture of
// the window at each screen. The designers' build (--developer): main menu, the speed-up, the tutorial,
// the tuning panel (scrolled, a slider dragged, money added, a page opened), every kind of upgrade with
// merges and the full expansion, the camera panned, the fail screen and its retry, the complete screen.
// The player's build (the window's default): no designer's control anywhere, the designers' keys do
// nothing, the settings screen from the main menu and the HUD (a switch, the UI scale), the speed-up
// button, the retry's question answered Cancel and then Confirm. PLAYTHROUGH_SHOTS=DIR keeps the pictures
// (scripts/play-window writes them to build/playthrough, the player's build under release/).
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "MousePlayer.h"
#include "engine/io/PngFile.h"
#include "engine/io/PixelImage.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/XvfbDisplay.h"
#include "tests/support/FileText.h"

namespace fs = std::filesystem;
using windowtest::MousePlayer;
using windowtest::Point;

namespace {


// Distinct colours on a coarse grid of the picture: a blank or half-drawn window has few.
std::size_t GridColours(const engine::PixelImage& image) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < image.height; y += 4)
        for (int x = 0; x < image.width; x += 4) {
            const std::uint8_t* p = image.pixel(x, y);
            seen.insert(static_cast<std::uint32_t>(p[0]) << 16 | p[1] << 8 | p[2]);
        }
    return seen.size();
}

double RigDistance(const nlohmann::json& a, const nlohmann::json& b) {
    double sum = 0;
    for (int i = 0; i < 3; ++i) sum += (a[i].get<double>() - b[i].get<double>()) * (a[i].get<double>() - b[i].get<double>());
    return std::sqrt(sum);
}

class WindowPlayThrough : public ::testing::Test {
protected:
    void SetUp() override {
        const char* keep = std::getenv("PLAYTHROUGH_SHOTS");
        shots = keep && *keep ? fs::path(keep) : dir.path() / "shots";
        fs::create_directories(shots);
    }
    std::map<std::string, std::string> Env() const { return {{"DISPLAY", display.name()}, {"SDL_VIDEODRIVER", "x11"}}; }

    // A picture of the window as the player sees it now, checked to be drawn.
    void Shot(const MousePlayer& mouse, const std::string& name) {
        const std::string file = (shots / (name + ".png")).string();
        mouse.shot(file);
        engine::PixelImage image;
        ASSERT_TRUE(engine::png::read(file, image)) << file;
        EXPECT_GT(GridColours(image), 40u) << name << " looks blank";
        pictures.push_back(file);
    }

    testsupport::XvfbDisplay display{"1280x1024x24"};
    testsupport::ScratchDir dir{"window-playthrough"};
    fs::path shots;
    std::vector<std::string> pictures;
};

}  // namespace

TEST_F(WindowPlayThrough, TheWholeLoopIsPlayedWithTheMouse) {
    const std::string mapPath = (dir.path() / "widgets.json").string();
    // The designers' build: the tuning panel and the Win and Fail buttons are part of the loop.
    testsupport::ChildProcess game({GAME_WINDOW_BIN, "--developer", "--data-dir", (dir.path() / "data").string(), "--log",
                                    (dir.path() / "log.txt").string(), "--widget-map", mapPath, "--dump",
                                    (dir.path() / "dump.json").string(), "--seconds", "600"},
                                   Env());
    MousePlayer mouse(Env(), mapPath);
    ASSERT_NO_THROW(mouse.findWindow("Idle Restaurant")) << game.output();
    const auto failure = [&] { return game.output() + testsupport::FileText(dir.path() / "log.txt"); };

    // The main menu; a click anywhere starts play.
    ASSERT_TRUE(mouse.waitForState("MAIN_MENU")) << failure();
    mouse.pause(0.5);
    Shot(mouse, "01-main-menu");
    const nlohmann::json window = mouse.map()["window"];
    const Point middle{window[0].get<double>() / 2, window[1].get<double>() / 2};
    mouse.clickAt(middle);
    ASSERT_TRUE(mouse.waitForState("PLAYING")) << failure();
    Shot(mouse, "02-playing");

    // A quick second press held down speeds the game up until the first chef is affordable; the
    // tutorial's arrow then points at the chef button.
    const Point floor{middle.x, window[1].get<double>() * 0.55};
    mouse.moveTo(floor);
    mouse.pause(0.05);
    mouse.down();
    mouse.pause(0.06);
    mouse.up();
    mouse.pause(0.06);
    mouse.down();
    const bool affordable = !mouse.waitClickable("addButton", 120).is_null();
    mouse.up();
    ASSERT_TRUE(affordable) << "the first chef never became affordable";
    mouse.pause(0.6);
    Shot(mouse, "03-tutorial-first-chef");
    ASSERT_TRUE(mouse.buy("addButton"));  // tutorial step 1

    // The tuning panel: scrolled with the wheel and by dragging the list, a slider dragged, money added,
    // the camera page opened and closed. Presses and drags on the panel never move the camera.
    const nlohmann::json rigBefore = mouse.map()["freeRig"];
    ASSERT_TRUE(mouse.click("SettingsButton"));
    ASSERT_TRUE(mouse.waitForState("SETTINGS"));
    mouse.pause(0.3);
    Shot(mouse, "04-tuning-panel");
    nlohmann::json list = mouse.control("SettingsList");
    ASSERT_FALSE(list.is_null());
    ASSERT_GT(list["maxOffset"].get<double>(), 0) << "the panel is taller than the window";
    mouse.wheelDown(MousePlayer::centre(list), 3);
    ASSERT_TRUE(mouse.waitUntil([&] { return mouse.control("SettingsList")["offset"].get<double>() > 0; }, 5))
        << "the wheel scrolls the panel";
    mouse.pause(0.3);
    Shot(mouse, "05-tuning-panel-scrolled");
    // A drag down the list from a row's label scrolls back towards the top.
    const double scrolled = mouse.control("SettingsList")["offset"].get<double>();
    const nlohmann::json sellFactor = mouse.control("incomeAdjustSlider");
    ASSERT_FALSE(sellFactor.is_null());
    const Point rowLabel{sellFactor["rect"][0].get<double>() + 20, sellFactor["rect"][1].get<double>() - 14};
    mouse.drag(rowLabel, {rowLabel.x, rowLabel.y + 150});
    ASSERT_TRUE(mouse.waitUntil([&] { return mouse.control("SettingsList")["offset"].get<double>() < scrolled; }, 5))
        << "a drag scrolls the panel";
    // Where the list comes to rest (a flick may carry it on a little).
    double resting = -1;
    ASSERT_TRUE(mouse.waitUntil(
        [&] {
            const double now = mouse.control("SettingsList")["offset"].get<double>();
            const bool still = now == resting;
            resting = now;
            MousePlayer::pause(0.15);
            return still;
        },
        5));
    // A slider's handle dragged to the right raises its value.
    const nlohmann::json slider = mouse.control("incomeAdjustSlider");
    ASSERT_FALSE(slider.is_null());
    const nlohmann::json& r = slider["rect"];
    const Point handle{r[0].get<double>() + r[2].get<double>() * slider["normalized"].get<double>(),
                       r[1].get<double>() + r[3].get<double>() / 2};
    mouse.drag(handle, {handle.x + r[2].get<double>() * 0.3, handle.y});
    ASSERT_TRUE(mouse.waitUntil(
        [&] { return mouse.control("incomeAdjustSlider")["value"].get<double>() > slider["value"].get<double>(); }, 5))
        << "dragging a slider's handle changes its value";
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(mouse.click("AddMoneyButton"));
    ASSERT_TRUE(mouse.click("CameraSettingsButton"));
    ASSERT_TRUE(!mouse.waitClickable("CameraSettingsCloseButton", 5).is_null());
    mouse.pause(0.3);
    Shot(mouse, "06-tuning-camera-page");
    ASSERT_TRUE(mouse.click("CameraSettingsCloseButton"));
    ASSERT_TRUE(mouse.click("SettingsCloseButton"));
    ASSERT_TRUE(mouse.waitForState("PLAYING"));
    EXPECT_LT(RigDistance(mouse.map()["freeRig"], rigBefore), 1e-3) << "the camera moved while the panel was used";

    // The rest of the tutorial: the kitchen, two more chefs and their merge, the tables.
    ASSERT_TRUE(mouse.buy("kitchenButton"));  // step 2
    ASSERT_TRUE(mouse.buy("addButton"));
    ASSERT_TRUE(mouse.buy("addButton"));
    ASSERT_FALSE(mouse.waitClickable("mergerButton").is_null()) << "three level-1 chefs show the merge button";
    mouse.pause(0.3);
    Shot(mouse, "07-tutorial-merge");
    // Step 3, pictured while the three chefs fly together (0.6 s).
    const nlohmann::json merge = mouse.waitClickable("mergerButton");
    ASSERT_FALSE(merge.is_null());
    mouse.clickAt(MousePlayer::centre(merge));
    for (const char* moment : {"a", "b", "c"}) {
        mouse.pause(0.1);
        Shot(mouse, std::string("08-merge-in-progress-") + moment);
    }
    ASSERT_TRUE(mouse.waitUntil([&] { return mouse.control("mergerButton").is_null(); }, 5))
        << "the merge button hides until the merge lands";
    ASSERT_TRUE(mouse.buy("restarauntButton"));  // step 4

    // Every upgrade: the kitchen and the dining room to their last level, income, and more chefs merged.
    for (const char* name : {"kitchenButton", "restarauntButton"})
        for (int press = 0; press < 12 && !MousePlayer::has(mouse.settled(name), "max"); ++press)
            ASSERT_TRUE(mouse.buy(name)) << name;
    EXPECT_TRUE(MousePlayer::has(mouse.settled("kitchenButton"), "max")) << mouse.control("kitchenButton").dump();
    EXPECT_TRUE(MousePlayer::has(mouse.settled("restarauntButton"), "max")) << mouse.control("restarauntButton").dump();
    for (int press = 0; press < 3; ++press) ASSERT_TRUE(mouse.buy("incomeButton"));
    int merges = 1;
    for (int step = 0; step < 40 && merges < 4; ++step) {
        if (mouse.waitClickable("mergerButton", 0.3).is_null()) {
            ASSERT_TRUE(mouse.buy("addButton", 10)) << "neither a chef nor a merge to buy";
        } else {
            ASSERT_TRUE(mouse.buy("mergerButton"));
            ++merges;
        }
    }
    EXPECT_EQ(merges, 4);
    mouse.pause(1.5);
    Shot(mouse, "09-fully-expanded");

    // A drag over the floor pans the camera; one that starts on a HUD button does not.
    nlohmann::json rig = mouse.map()["freeRig"];
    const nlohmann::json income = mouse.control("incomeButton");
    mouse.drag(MousePlayer::centre(income), {MousePlayer::centre(income).x - 200, MousePlayer::centre(income).y - 300});
    mouse.pause(0.5);
    EXPECT_LT(RigDistance(mouse.map()["freeRig"], rig), 1e-3) << "a drag from a button panned the camera";
    mouse.drag(floor, {floor.x - 150, floor.y + 150});
    EXPECT_TRUE(mouse.waitUntil([&] { return RigDistance(mouse.map()["freeRig"], rig) > 0.1; }, 5))
        << "a drag over the floor pans the camera";
    mouse.pause(0.5);
    Shot(mouse, "10-camera-panned");

    // The fail screen and its retry (a fresh run, back through the main menu), then the complete screen.
    ASSERT_TRUE(mouse.click("FailButton"));
    ASSERT_TRUE(mouse.waitForState("LEVEL_FAIL"));
    mouse.pause(0.3);
    Shot(mouse, "11-level-failed");
    ASSERT_TRUE(mouse.click("RetryButton"));
    ASSERT_TRUE(mouse.waitForState("MAIN_MENU", 30)) << failure();
    mouse.pause(0.5);
    mouse.clickAt(middle);
    ASSERT_TRUE(mouse.waitForState("PLAYING"));
    ASSERT_TRUE(mouse.click("WinButton"));
    ASSERT_TRUE(mouse.waitForState("LEVEL_COMPLETE"));
    mouse.pause(0.3);
    Shot(mouse, "12-level-complete");
    ASSERT_FALSE(mouse.waitClickable("NextButton").is_null());

    // A stop signal leaves through the quit path: the record is saved and the dump written.
    ::kill(game.pid(), SIGTERM);
    ASSERT_TRUE(game.wait(30)) << failure();
    EXPECT_EQ(game.finish(1).exitCode, 128 + SIGTERM);
    const nlohmann::json dump = nlohmann::json::parse(testsupport::FileText(dir.path() / "dump.json"), nullptr, false);
    ASSERT_TRUE(dump.is_object()) << failure();
    EXPECT_EQ(dump["state"], "LEVEL_COMPLETE");
    EXPECT_EQ(dump["gameData"]["tutLevel"], 5) << "the tutorial was played to its end (a retry keeps it)";
    EXPECT_EQ(dump["gameData"]["ShowTut"], false);
    EXPECT_GE(dump["stats"]["moneyEarned"].get<int>(), 300000);

    // Every screen looks different from the one before.
    for (std::size_t i = 1; i < pictures.size(); ++i)
        EXPECT_NE(testsupport::FileText(pictures[i]), testsupport::FileText(pictures[i - 1])) << pictures[i];
}

TEST_F(WindowPlayThrough, ThePlayersBuildShowsNoDesignersControlAndAsksBeforeARetry) {
    const fs::path releaseShots = shots / "release";
    fs::create_directories(releaseShots);
    shots = releaseShots;
    const std::string mapPath = (dir.path() / "widgets.json").string();
    testsupport::ChildProcess game({GAME_WINDOW_BIN, "--data-dir", (dir.path() / "data").string(), "--log",
                                    (dir.path() / "log.txt").string(), "--widget-map", mapPath, "--dump",
                                    (dir.path() / "dump.json").string(), "--seconds", "300"},
                                   Env());
    MousePlayer mouse(Env(), mapPath);
    ASSERT_NO_THROW(mouse.findWindow("Idle Restaurant")) << game.output();
    const auto failure = [&] { return game.output() + testsupport::FileText(dir.path() / "log.txt"); };
    const auto noDesignersControl = [&] {
        for (const char* name : {"SettingsButton", "WinButton", "FailButton", "AddMoneyButton"})
            EXPECT_TRUE(mouse.control(name).is_null()) << name << " is on a player's screen";
    };

    ASSERT_TRUE(mouse.waitForState("MAIN_MENU")) << failure();
    mouse.pause(0.5);
    Shot(mouse, "01-main-menu");
    noDesignersControl();

    // The settings from the main menu: the tap is the button's, the menu stays.
    ASSERT_TRUE(mouse.click("PlayerSettingsButton"));
    ASSERT_FALSE(mouse.waitClickable("MusicToggle", 5).is_null());
    EXPECT_EQ(mouse.state(), "MAIN_MENU");
    mouse.pause(0.3);
    Shot(mouse, "02-settings");
    ASSERT_TRUE(mouse.click("MusicToggle"));
    EXPECT_TRUE(mouse.waitUntil([&] { return !mouse.control("MusicToggle")["isOn"].get<bool>(); }, 5));
    // The largest UI scale: every control grows by half again.
    const nlohmann::json closeBefore = mouse.control("PlayerSettingsCloseButton");
    ASSERT_TRUE(mouse.click("UiScaleButton3"));
    ASSERT_TRUE(mouse.waitUntil(
        [&] {
            const nlohmann::json now = mouse.control("PlayerSettingsCloseButton");
            return !now.is_null() && now["rect"][2].get<double>() > closeBefore["rect"][2].get<double>() * 1.4;
        },
        5))
        << mouse.control("PlayerSettingsCloseButton").dump();
    mouse.pause(0.3);
    Shot(mouse, "03-settings-at-150");
    mouse.key("Escape");
    ASSERT_TRUE(mouse.waitUntil([&] { return mouse.control("MusicToggle").is_null(); }, 5)) << "Escape closes the screen";
    mouse.pause(0.3);
    Shot(mouse, "04-main-menu-at-150");
    ASSERT_TRUE(mouse.click("PlayerSettingsButton"));
    // At this size the choices lie further down the list: the wheel brings them up.
    for (int turn = 0; turn < 10 && mouse.control("UiScaleButton1").is_null(); ++turn) {
        const nlohmann::json list = mouse.control("PlayerSettingsList");
        ASSERT_FALSE(list.is_null());
        mouse.wheelDown(MousePlayer::centre(list), 3);
        mouse.pause(0.2);
    }
    ASSERT_TRUE(mouse.click("UiScaleButton1"));
    ASSERT_TRUE(mouse.click("PlayerSettingsCloseButton"));
    ASSERT_TRUE(mouse.waitUntil([&] { return mouse.control("MusicToggle").is_null(); }, 5));

    const nlohmann::json window = mouse.map()["window"];
    const Point middle{window[0].get<double>() / 2, window[1].get<double>() / 2};
    mouse.clickAt(middle);
    ASSERT_TRUE(mouse.waitForState("PLAYING")) << failure();
    noDesignersControl();
    // The designers' keys are stray keys here: nothing ends or restarts the level.
    for (const char* key : {"f", "w", "r", "a", "c", "d", "space"}) mouse.key(key);
    mouse.pause(1.0);
    EXPECT_EQ(mouse.state(), "PLAYING");

    // The speed-up button: lit while the game runs faster, and dark again once it slows by itself.
    ASSERT_TRUE(mouse.click("SpeedUpButton"));
    ASSERT_TRUE(mouse.waitUntil([&] { return mouse.control("SpeedUpButton").value("lit", false); }, 5));
    Shot(mouse, "05-speeding-up");
    ASSERT_TRUE(mouse.waitUntil([&] { return !mouse.control("SpeedUpButton").value("lit", false); }, 10));

    // A chef bought, then the retry: Cancel keeps it, Confirm starts the level again.
    ASSERT_TRUE(mouse.buy("addButton", 120)) << failure();
    const nlohmann::json chef = mouse.settled("addButton");
    ASSERT_TRUE(mouse.click("ReloadButton"));
    ASSERT_FALSE(mouse.waitClickable("ConfirmCancelButton", 5).is_null());
    mouse.pause(0.3);
    Shot(mouse, "06-retry-asks");
    ASSERT_TRUE(mouse.click("ConfirmCancelButton"));
    ASSERT_TRUE(mouse.waitUntil([&] { return mouse.control("ConfirmCancelButton").is_null(); }, 5));
    EXPECT_EQ(mouse.state(), "PLAYING");
    EXPECT_EQ(mouse.settled("addButton")["texts"], chef["texts"]) << "Cancel kept the chef bought";
    ASSERT_TRUE(mouse.click("ReloadButton"));
    ASSERT_TRUE(mouse.click("ConfirmYesButton"));
    ASSERT_TRUE(mouse.waitForState("MAIN_MENU", 30)) << failure();
    mouse.pause(0.5);
    Shot(mouse, "07-started-again");

    ::kill(game.pid(), SIGTERM);
    ASSERT_TRUE(game.wait(30)) << failure();
    const nlohmann::json dump = nlohmann::json::parse(testsupport::FileText(dir.path() / "dump.json"), nullptr, false);
    ASSERT_TRUE(dump.is_object()) << failure();
    EXPECT_EQ(dump["buildType"], "RELEASE");
    EXPECT_EQ(dump["gameData"]["currChefAmount"], 0) << "the confirmed retry wiped the chef bought";
    const nlohmann::json settings =
        nlohmann::json::parse(testsupport::FileText(dir.path() / "data" / "settings.json"), nullptr, false);
    ASSERT_TRUE(settings.is_object());
    EXPECT_EQ(settings["musicOn"], false) << "the retry keeps the player's settings";
}
