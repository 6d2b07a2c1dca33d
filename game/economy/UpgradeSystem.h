#pragma once
// The five upgrade actions behind the HUD's upgrade buttons. It does not look at money: a button is only
// pressable when its price can be paid.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ChefManager;
class RestarauntManager;

class UpgradeSystem : public engine::Behaviour<UpgradeSystem> {
public:
    // Running income multiplier since the scene was loaded; starts at the authored value.
    float income = 1;
    engine::Ref<ChefManager> chefManager;
    engine::Ref<RestarauntManager> restarauntManager;

    // Takes up the record's multiplier, so the first income upgrade after a restart raises it instead of
    // starting again from the authored value.
    void start() override;

    void AddChef();
    void MergeChef();
    void UpgradeKitchen();
    void UpgradeRestaurant();
    void UpgradeIncome();

    void remapRefs(const engine::CloneMap& map) override;
};
