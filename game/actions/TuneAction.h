#pragma once
// Changes one economy value of the record, as the tuning panel's sliders do: "tune FIELD VALUE" for a
// single value, "tune FIELD VALUE LEVEL" for the entry of a chef level or dish (1 to the list's length).
//
// Fields: the settings manualTimeScale, secIntervalBetweenSpawns, delayTimerIncementer, cookTimeAdust,
// cEcoAdjust, mEcoAdjust, kEcoAdjust, rEcoAdjust, iEcoAdjust and incomeAdjust (stored as they are); the
// base prices chefCostBASE, mergeCostBASE, kitchenUpCostBASE, resUpCostBASE and incomeCostBASE (each also
// recomputes its current price from the new base, fractions kept); the control page's PlayerSpeed; the
// lists chefLvlSpeed, foodCookTime, sellPrice and customerWaitTime (with a level).
#include <string>
#include <vector>

#include "game/actions/PlayerAction.h"

class TuneAction : public PlayerAction {
public:
    static constexpr const char* kName = "tune";
    const char* Name() const override { return kName; }
    const char* Usage() const override { return "FIELD VALUE [LEVEL]"; }
    ActionQuery Query(const ActionArgs& args) const override;
    bool Apply(const ActionArgs& args) override;

    // The words of a change, as the panel dispatches it (level 0: a single value).
    static ActionArgs Words(const std::string& field, float value, int level = 0);
    // Writes the value into the record; false (and nothing written) for an unknown field, a level outside
    // the list or a missing record. The panel also uses it, undispatched, when it shows the record on its
    // sliders (moving a slider writes it back; that is not a player's change).
    static bool Set(const std::string& field, float value, int level = 0);
    // Every field name, single values first.
    static std::vector<std::string> Fields();
};
