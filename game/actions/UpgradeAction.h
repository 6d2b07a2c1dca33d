#pragma once
// One of the five upgrades bought with money (a chef, a merge, a stove, a table, income), as a player
// action. The query takes the upgrade's offer from the game state (its level and its price with the
// fraction, GameState::OfferOf), compares the price with the balance and the level with its maximum, and
// asks the upgrade system whether there is something to do (a stove or table left, three chefs to merge,
// no merge running, another chef offered). Apply does the upgrade and only then takes the price (its
// fraction dropped), raises the level, grows the price by its tuning factor (the record keeps the whole
// price, a shown button's offer the fraction), asks for a save soon, plays the selection haptic and
// reports the purchase to analytics.
#include "engine/core/Ref.h"
#include "game/data/PlayerAction.h"
#include "game/data/UpgradeTrack.h"

class SdkManager;
class UpgradeSystem;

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
    ActionQuery Query(const GameState& state, const engine::World& world, const ActionArgs& args) const override;
    bool Apply(GameState& state, engine::World& world, const ActionArgs& args, const ActionQuery& answer) override;

    const UpgradeTrack& Track() const { return track_; }
    // The whole answer, with the offer it was made from.
    UpgradeState State(const GameState& state, const engine::World& world) const;

private:
    // The scene's upgrade system and analytics sender, found once per scene.
    UpgradeSystem* SystemIn(const engine::World& world) const;
    SdkManager* SenderIn(const engine::World& world) const;

    const UpgradeTrack& track_;
    mutable engine::Ref<UpgradeSystem> system_;
    mutable engine::Ref<SdkManager> sender_;
};
