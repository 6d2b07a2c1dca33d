#pragma once
// What the save controller must remember across scene reloads of one run, while the controller itself
// is rebuilt with every load of the restaurant scene. Kept per world, so a new world starts clean.
#include <functional>
#include <string>

#include "engine/core/Subsystem.h"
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

    // The spaced copies of the save and the clock that spaces them (wall time: the copies outlive runs).
    SaveBackups backups;
    std::function<SaveBackups::Clock::time_point()> clock = [] { return SaveBackups::Clock::now(); };
};
