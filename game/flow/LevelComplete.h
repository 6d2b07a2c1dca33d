#pragma once
// Shows its panel only while the game is in LEVEL_COMPLETE.
#include "engine/ui/DerivedBehaviour.h"
#include "game/flow/GameStatePanel.h"

class LevelComplete : public engine::DerivedBehaviour<LevelComplete, GameStatePanel> {
public:
    void OnStateChangeLevelCompleteCallback() override { SetPanelActive(true); }
};
