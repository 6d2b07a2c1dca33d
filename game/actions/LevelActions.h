#pragma once
// The level flow as player actions: retry (wipes the run's progress, saves, reloads the restaurant) and
// next level (the next level number, saved, placed, and the scene reset). Both need the scene's level
// manager.
#include "game/actions/PlayerAction.h"

class RetryAction : public PlayerAction {
public:
    static constexpr const char* kName = "retry";
    const char* Name() const override { return kName; }
    ActionQuery Query(const ActionArgs& args) const override;
    bool Apply(const ActionArgs& args) override;
};

class NextLevelAction : public PlayerAction {
public:
    static constexpr const char* kName = "next-level";
    const char* Name() const override { return kName; }
    ActionQuery Query(const ActionArgs& args) const override;
    bool Apply(const ActionArgs& args) override;
};
