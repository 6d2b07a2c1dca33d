#pragma once
// Shows its panel only while the game is in LEVEL_FAIL.
#include "engine/ui/DerivedBehaviour.h"
#include "game/flow/GameStatePanel.h"

class LevelFail : public engine::DerivedBehaviour<LevelFail, GameStatePanel> {
public:
    void OnStateChangeLevelFailCallback() override { SetPanelActive(true); }
};
