#pragma once
// One of the five upgrades bought with money (a chef, a merge, a stove, a table, income), as a player
// action: the query compares the current price with the balance, the level with its maximum and asks the
// upgrade system whether there is something to do (a stove or table left, three chefs to merge, no merge
// running); the execute does the upgrade, takes the price (its fraction dropped), raises the level, grows
// the price by its tuning factor, writes level and whole price into the record, asks for a save soon,
// plays the selection haptic and reports the purchase to analytics.
//
// The current price keeps its fraction while its button stays shown (44.8 after a chef at 40 and growth
// 0.12), and the record holds the whole part (44), from which a button starts again each time it is
// shown. So the price and level of a kind are its shown button's; with the button hidden, the record's.
#include "game/actions/PlayerAction.h"
#include "game/actions/UpgradeTrack.h"

class UpgradeButtonBase;

// The query's answer, with what a button shows.
struct UpgradeState {
    ActionQuery answer;
    int level = 0;
    int maxLevel = 0;
    float cost = 0;           // with its fraction
    bool maxed = false;       // the level reached the maximum
    bool affordable = false;  // the balance covers the price
    bool canDo = false;       // there is something to upgrade (money aside)
};

class UpgradeAction : public PlayerAction {
public:
    explicit UpgradeAction(const UpgradeTrack& track) : track_(track) {}

    const char* Name() const override { return track_.action; }
    ActionQuery Query(const ActionArgs& args) const override;
    bool Apply(const ActionArgs& args) override;

    const UpgradeTrack& Track() const { return track_; }
    UpgradeState State() const;
    // The answer for a price and level held elsewhere (a shown button asks for its own).
    UpgradeState StateAt(int level, float cost) const;
    // Only the part a button shows every frame: below the maximum, and the balance covers the price
    // (whether there is something to upgrade is left out: it walks the chefs, and a press finds out).
    bool Maxed(int level) const { return level >= track_.maxLevel; }
    static bool Affordable(float cost);

private:
    // The kind's button while it is shown, else null.
    UpgradeButtonBase* ShownButton() const;

    const UpgradeTrack& track_;
};
