#pragma once
// Command line of the headless runner.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct HeadlessOptions {
    double seconds = 60;             // game time to run (real seconds at the fixed frame time)
    std::uint64_t seed = 1;
    float frameTime = 1.0f / 60.0f;  // unscaled seconds per frame
    std::string dataDir;             // save file and preferences; empty: the per-user folder
    std::string scriptPath;
    std::string dumpPath;
    std::string logPath;
    bool summary = false;            // print a plain-text summary at the end
    bool checkInvariants = false;    // check the restaurant's invariants every frame
    bool autoOwner = false;          // a scripted owner buys upgrades when affordable
    std::string player;              // the scripted player's habit (--player); empty: the owner's
    bool fullRecord = false;         // start from a fully expanded restaurant
    bool audio = false;              // headless: the machine's audio device, paced to its clock
    float timeScale = 0;             // > 0: the game runs at this speed
    bool targetCamera = false;       // the scene uses the target rig instead of the free one
    std::string balanceReportPath;   // CSV of the balance report; implies the scripted owner
    bool reportUntilLevels = false;  // the report's run ends once its levels are complete (no --seconds)
    int quality = -1;                // 0 to 3: this quality tier whatever the device; -1 (auto): as chosen
    double memoryGiB = 0;            // > 0: pretend a device with this much memory
    float autosaveSeconds = 60;      // real seconds between periodic saves while playing; 0: off
    std::string assetsDir;           // where the tile-level editor writes level assets; empty: the default
    std::string level;               // a level name (letters, digits, '-' and '_'); empty: the authored first
    std::optional<double> now;       // --now: the calendar clock fixed at these seconds since 1970 UTC
    std::string recordPath;          // write a recording of the run here
    std::string replayPath;          // play this recording back and check it
    std::vector<double> shotsAt;     // real seconds at which to write an off-screen frame
    std::string shotsDir;            // folder of the shots; empty: the dump's folder, else the current one
    int screenWidth = 0;             // > 0: the screen the game is laid out for, in pixels (a phone's shape)
    int screenHeight = 0;
    int renderWidth = 540;           // size of the off-screen frames
    int renderHeight = 960;
    // The build the game starts as: a designers' build (DEVELOPMENT: the tuning panel, the Win and Fail
    // buttons, the test keys, the debug log) or the player's (RELEASE). Unset: the program's default
    // (the headless runner: development; the window: release).
    std::optional<bool> release;
    bool help = false;
    bool version = false;            // print the version and stop
};

struct HeadlessOptionsResult {
    std::optional<HeadlessOptions> options;
    std::string error;  // set when options is empty
};

HeadlessOptionsResult ParseHeadlessOptions(const std::vector<std::string>& args);
// The --help text, with the program named as it was started.
std::string HeadlessUsage(const std::string& program = "game-headless");
