#pragma once
// Changes one economy value of the record, as the tuning panel's sliders do: "tune FIELD VALUE" for a
// single value, "tune FIELD VALUE LEVEL" for the entry of a chef level or dish (1 to the list's length).
//
// Fields: the settings manualTimeScale, secIntervalBetweenSpawns, delayTimerIncementer, cookTimeAdust,
// cEcoAdjust, mEcoAdjust, kEcoAdjust, rEcoAdjust, iEcoAdjust and incomeAdjust (stored as they are); the
// base prices chefCostBASE, mergeCostBASE, kitchenUpCostBASE, resUpCostBASE and incomeCostBASE (each also
// recomputes its current price from the new base, fractions kept); the control page's PlayerSpeed; the
// lists chefLvlSpeed, foodCookTime, sellPrice and customerWaitTime (with a level). The writing itself is
// the game state's (GameState::Tune).
#include "game/data/ActionWords.h"
#include "game/data/PlayerAction.h"

class TuneAction : public PlayerAction {
public:
    static constexpr const char* kName = ActionWords::kTune;
    const char* Name() const override { return kName; }
    const char* Usage() const override { return "FIELD VALUE [LEVEL]"; }
    ActionQuery Query(const GameState& state, const engine::World& world, const ActionArgs& args) const override;
    bool Apply(GameState& state, engine::World& world, const ActionArgs& args, const ActionQuery& answer) override;
};
