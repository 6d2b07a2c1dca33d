#pragma once
// The level flow as player actions: retry (wipes the run's progress, saves, reloads the restaurant),
// next level (the next level number, saved, placed, and the scene reset: the designers' way on, keeping
// the money) and start next level (the complete screen's Next: the next level with the run started
// again as a retry starts it). All need the scene's level manager.
#include "game/data/ActionWords.h"
#include "game/data/PlayerAction.h"

class RetryAction : public PlayerAction {
public:
    static constexpr const char* kName = ActionWords::kRetry;
    const char* Name() const override { return kName; }
    ActionQuery Query(const GameState& state, const engine::World& world, const ActionArgs& args) const override;
    bool Apply(GameState& state, engine::World& world, const ActionArgs& args, const ActionQuery& answer) override;
};

class NextLevelAction : public PlayerAction {
public:
    static constexpr const char* kName = ActionWords::kNextLevel;
    const char* Name() const override { return kName; }
    ActionQuery Query(const GameState& state, const engine::World& world, const ActionArgs& args) const override;
    bool Apply(GameState& state, engine::World& world, const ActionArgs& args, const ActionQuery& answer) override;
};

class StartNextLevelAction : public PlayerAction {
public:
    static constexpr const char* kName = ActionWords::kStartNextLevel;
    const char* Name() const override { return kName; }
    // Only from the level's complete screen.
    ActionQuery Query(const GameState& state, const engine::World& world, const ActionArgs& args) const override;
    bool Apply(GameState& state, engine::World& world, const ActionArgs& args, const ActionQuery& answer) override;
};
