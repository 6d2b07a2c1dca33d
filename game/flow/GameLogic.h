#pragma once
// Keyboard driver for trying the state machine by hand: A, B, C, D jump to MAIN_MENU, PLAYING,
// LEVEL_COMPLETE, LEVEL_FAIL; Space logs the current state and goes to PLAYING. Opens in MAIN_MENU.
#include <memory>

#include "engine/core/Component.h"
#include "game/flow/gamestates/IGameStateFacade.h"

class GameLogic : public engine::Behaviour<GameLogic> {
public:
    GameLogic() = default;
    // A copy makes its own facade on its first frame.
    GameLogic(const GameLogic& other) : engine::Behaviour<GameLogic>(other) {}

    void start() override;
    void update() override;

private:
    std::unique_ptr<VornGames::GameStatesFactory::IGameStateFacade> _gameStateFacade;
};
