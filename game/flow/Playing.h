#pragma once
// Shows its panel only while the game is in PLAYING.
#include "engine/ui/DerivedBehaviour.h"
#include "game/flow/GameStatePanel.h"

class Playing : public engine::DerivedBehaviour<Playing, GameStatePanel> {
public:
    void OnStateChangePlayingCallback() override { SetPanelActive(true); }
};
