#pragma once
// Starts play from the main menu (what the first tap there does): requests PLAYING. Refused outside the
// main menu and while the quit question is open (a tap then answers the question).
#include "game/data/ActionWords.h"
#include "game/data/PlayerAction.h"

class StartPlayAction : public PlayerAction {
public:
    static constexpr const char* kName = ActionWords::kStartPlay;
    const char* Name() const override { return kName; }
    ActionQuery Query(const GameState& state, const engine::World& world, const ActionArgs& args) const override;
    bool Apply(GameState& state, engine::World& world, const ActionArgs& args, const ActionQuery& answer) override;
};
