#pragma once
// One upgrade button of the HUD: shows its price (or "max") and level, can be pressed only while the
// player can pay and the level is below its maximum, and on a press runs its upgrade, pays, levels up,
// grows its price by its tuning factor, writes level and price into the game record, reports the
// purchase to analytics and plays the selection haptic.
//
// A subclass names its record fields, growth factor, limits, action and event name. The button's state is
// rebuilt from the record every time it is enabled (the chef manager hides and shows two of them) and
// again on its first frame, when the record of this scene has certainly been loaded.
//
// A press charges only for an upgrade that happens: it does nothing unless the balance covers the price
// at the moment of the press (a second button pressed in the same frame may find the money gone) and the
// upgrade can be done (a stove or table left to open, three chefs to merge).
#include <array>
#include <optional>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class GameData;
class SettingsData;
class SdkManager;
class UpgradeSystem;

class UpgradeButtonBase : public engine::Component {
public:
    std::array<int, 3> maxLevelLimits{};
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> lvlText;
    engine::Ref<UpgradeSystem> upgradeSystem;
    int lvl = 1;
    engine::Ref<engine::Button> button;
    bool isMaxed = false;
    int maxLvl = 0;
    engine::Ref<SdkManager> sdKManager;

    void onEnable() override;
    void start() override;
    void update() override;
    void remapRefs(const engine::CloneMap& map) override;

    // The button's click.
    void UpgradeButtonPress();
    // Stores the price and shows it with the money abbreviation.
    void SetCost(float cost);
    // Pays the current price and raises the level; returns whether it paid (nothing changes otherwise).
    bool ButtonAction();

    // The current price, with its fraction.
    float Cost() const { return _cost; }
    // Whether the upgrade behind the button can be done now (money aside).
    bool CanDoAction() const;

    // What the subclass stands for.
    virtual int& RecordLevel(GameData& data) const = 0;
    virtual float& RecordCost(GameData& data) const = 0;
    virtual float GrowthFactor(const SettingsData& settings) const = 0;
    virtual std::array<int, 3> LimitsTable() const = 0;
    virtual int MaxLevel() const = 0;
    virtual const char* EventName() const = 0;

protected:
    // The upgrade through the upgrade system; returns whether it happened.
    virtual bool DoAction(UpgradeSystem& system) = 0;
    virtual bool CanDo(const UpgradeSystem& system) const = 0;

private:
    // Level and price from the record, the button and the upgrade system, then the limits.
    void LoadState();
    void Refresh();
    void ShowLevel();
    void ShowMax();
    bool CanPay() const;

    float _cost = 0;
    std::optional<float> shownCost_;  // the price shownCostLabel_ was formatted for
    std::string shownCostLabel_;
};
