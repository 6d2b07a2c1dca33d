#pragma once
// Shows its panel only while the game is in MAIN_MENU.
#include "engine/ui/DerivedBehaviour.h"
#include "game/flow/GameStatePanel.h"

class MainMenu : public engine::DerivedBehaviour<MainMenu, GameStatePanel> {
public:
    void OnStateChangeMainMenuCallback() override { SetPanelActive(true); }
};
