#pragma once
// The five upgrades behind the HUD's upgrade buttons, as the restaurant carries them out. It does not look
// at money: the upgrade action (game/actions/UpgradeAction) pays only once an upgrade here happened. Each
// upgrade tells whether it did anything, and each has a query that tells beforehand whether it can.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/UpgradeTrack.h"

class ChefManager;
class RestarauntManager;

class UpgradeSystem : public engine::Behaviour<UpgradeSystem> {
public:
    // Running income multiplier since the scene was loaded; starts at the authored value.
    float income = 1;
    engine::Ref<ChefManager> chefManager;
    engine::Ref<RestarauntManager> restarauntManager;

    // Takes up the record's multiplier (the record is loaded by then), so the first income upgrade after
    // a restart raises it instead of starting again from the authored value.
    void start() override;

    // Buys one level-1 chef and writes the chefs per level into the record.
    bool AddChef();
    // Starts a merge of three chefs of the lowest level that has three.
    bool MergeChef();
    // Opens the next stove.
    bool UpgradeKitchen();
    // Opens the next table.
    bool UpgradeRestaurant();
    // Raises the running income by 0.1 and writes it and the income level into the record.
    bool UpgradeIncome();

    // The upgrade of that kind, and whether it can be done now.
    bool Do(UpgradeKind kind);
    bool CanDo(UpgradeKind kind) const;

    // A chef template to make one from, and the chef manager offers another chef (it hides the add-chef
    // button while three starter chefs wait for a stove).
    bool CanAddChef() const;
    // Three chefs of one level below 5 are free to merge, no merge is under way and the chef manager
    // offers a merge (it shows the merge button a step after a merge has landed).
    bool CanMergeChef() const;
    // The stove after the last open one exists.
    bool CanUpgradeKitchen() const;
    // The table after the last open one exists.
    bool CanUpgradeRestaurant() const;
    bool CanUpgradeIncome() const { return true; }

    void remapRefs(const engine::CloneMap& map) override;
};
