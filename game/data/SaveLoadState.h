#pragma once
// What the save controller must remember across scene reloads of one run, while the controller itself
// is rebuilt with every load of the restaurant scene. Kept per world, so a new world starts clean.
#include "engine/core/Subsystem.h"

class SaveLoadState : public engine::Subsystem {
public:
    // The latest save of the record did not reach the disk: the file is older than the record in memory.
    bool lastSaveFailed = false;
};
