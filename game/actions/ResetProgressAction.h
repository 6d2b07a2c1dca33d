#pragma once
// Resets all progress (the tuning panel's reset): the camera settings go back to their defaults, the save
// controller replaces the record with a fresh one (a save point) and deletes the preferences, the camera
// shows the fresh record's values and the game starts over from the boot scene.
#include "game/data/ActionWords.h"
#include "game/data/PlayerAction.h"

class ResetProgressAction : public PlayerAction {
public:
    static constexpr const char* kName = ActionWords::kResetProgress;
    static constexpr int kBootScene = 0;
    const char* Name() const override { return kName; }
    ActionQuery Query(const GameState& state, const engine::World& world, const ActionArgs& args) const override;
    bool Apply(GameState& state, engine::World& world, const ActionArgs& args, const ActionQuery& answer) override;
};
