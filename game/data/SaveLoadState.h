#pragma once
// What the save controller must remember across scene reloads of one run, while the controller itself
// is rebuilt with every load of the restaurant scene. Kept per world, so a new world starts clean.
#include <chrono>
#include <functional>
#include <string>

#include "engine/core/Subsystem.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/data/SaveBackups.h"

class SaveLoadState : public engine::Subsystem {
public:
    static constexpr engine::SubsystemPhase kPhase = engine::SubsystemPhase::Services;
    // The latest save of the record did not reach the disk: the file is older than the record in memory.
    bool lastSaveFailed = false;
    // Why the latest save failed, for the HUD while saves fail; empty once one succeeds.
    std::string saveError;
    // Real seconds since the latest save (or the load), and whether a purchase waits to be saved.
    double sinceSave = 0;
    bool purchasePending = false;

    // One line for the player about the saved game (repaired or restored at load); empty when there is
    // nothing to tell. The HUD shows it for a while and then clears it.
    std::string notice;
    void ShowNotice(const std::string& text) { notice = text; }

    static constexpr const char* kRepairedNotice = "Save repaired: some values were reset";
    static constexpr const char* kRestoredNotice = "Save restored from a backup";
    static constexpr const char* kSaveFailingNotice = "Progress is not being saved";
    static constexpr const char* kNewerNotice = "Save from a newer version: a copy is kept aside";

    // The spaced copies of the save.
    SaveBackups backups;
    // The calendar clock of saves (they outlive runs): the time a save stamps the record with, the time
    // away counted at a start, the spacing of the backups. The platform's calendar clock unless this is
    // set (a recording keeps each reading, a replay gives them back).
    std::function<SaveBackups::Clock::time_point()> clock;
    SaveBackups::Clock::time_point Now(engine::World& world) const {
        if (clock) return clock();
        return std::chrono::time_point_cast<SaveBackups::Clock::duration>(world.platform().wallClock());
    }
    // Seconds since 1970 as the record keeps them, to the millisecond: whole milliseconds divided once,
    // so every standard library (whatever the tick of its clock) gives the same number, and a run
    // recorded on the desktop replays with the same record in the browser.
    static double SecondsOf(SaveBackups::Clock::time_point at) {
        return static_cast<double>(std::chrono::floor<std::chrono::milliseconds>(at.time_since_epoch()).count()) / 1000.0;
    }

    // Whether this world's start has counted the time away (once a run, not at every scene load).
    bool awayCounted = false;
};
