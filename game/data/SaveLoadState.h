#pragma once
// What the save controller must remember across scene reloads of one run, while the controller itself
// is rebuilt with every load of the restaurant scene. Kept per world, so a new world starts clean.
#include <string>

#include "engine/core/Subsystem.h"

class SaveLoadState : public engine::Subsystem {
public:
    static constexpr engine::SubsystemPhase kPhase = engine::SubsystemPhase::Services;
    // The latest save of the record did not reach the disk: the file is older than the record in memory.
    bool lastSaveFailed = false;

    // One line for the player about the saved game (repaired or restored at load); empty when there is
    // nothing to tell. The HUD shows it for a while and then clears it.
    std::string notice;
    void ShowNotice(const std::string& text) { notice = text; }

    static constexpr const char* kRepairedNotice = "Saved game repaired: some values were reset";
};
