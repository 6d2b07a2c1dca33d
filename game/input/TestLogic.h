#pragma once
// Debug keys: R resets the scene, F fails the level, W completes it. Each key is tested every frame,
// in that order.
#include "engine/core/Component.h"
#include "game/flow/GameStateAdapter.h"

class TestLogic : public engine::Behaviour<TestLogic> {
public:
    void update() override;

private:
    GameStateAdapter _gameStateAdapter;
};
