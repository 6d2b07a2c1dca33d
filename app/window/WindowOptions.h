#pragma once
// Command line of the windowed game: the window's own options, then the headless runner's where they make
// sense (the window runs in real time, so --frame-time and --balance-report do not).
#include <optional>
#include <string>
#include <vector>

#include "app/common/HeadlessOptions.h"

struct WindowOptions {
    int width = 0;   // window size in screen points; 0: remembered, or fitted to the desktop
    int height = 0;
    bool fullscreen = false;
    bool fixedResolution = false;  // no dynamic resolution, whatever the tier
    bool timed = false;  // --seconds given: the game quits (its quit path) after that much real time
    std::string widgetMapPath;  // --widget-map: where the drawn controls are, rewritten as they change
    HeadlessOptions run;
};

struct WindowOptionsResult {
    std::optional<WindowOptions> options;
    std::string error;
};

WindowOptionsResult ParseWindowOptions(const std::vector<std::string>& args);
// The --help text, with the program named as it was started; the headless runner beside it carries the
// same name with "-headless" (game and game-headless in the build tree, idle-restaurant and
// idle-restaurant-headless installed).
std::string WindowUsage(const std::string& program = "game");
