#pragma once
// One upgrade button of the HUD: shows the price (or "max") and level of its upgrade, can be pressed only
// while the player can pay and the level is below its maximum, and on a press dispatches its upgrade's
// player action (UpgradeAction), which does the purchase: the upgrade, the payment, the level, the price
// growth, the record, analytics and the haptic.
//
// A subclass names its upgrade's track (record fields, growth factor, limits, action and event name). The
// button holds the upgrade's current price with its fraction while it is shown: its state is rebuilt from
// the record every time it is enabled (the chef manager hides and shows two of them) and again on its
// first frame, when the record of this scene has certainly been loaded.
#include <array>
#include <optional>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/actions/UpgradeTrack.h"

class SdkManager;
class UpgradeSystem;
struct UpgradeState;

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

    // The button's click: dispatches the upgrade's action (a refused one changes nothing).
    void UpgradeButtonPress();
    // Stores the price and shows it with the money abbreviation.
    void SetCost(float cost);
    // After a purchase by the action: the new level on the level label, the price paid on the price label
    // until the next refresh (which shows "max" once the maximum is reached), and the grown price kept
    // with its fraction.
    void ShowPurchase(int newLevel, float newCost);

    // The current price, with its fraction.
    float Cost() const { return _cost; }
    // Whether the upgrade behind the button can be done now (money aside).
    bool CanDoAction() const;
    // The upgrade action's answer now.
    UpgradeState Query() const;

    virtual const UpgradeTrack& Track() const = 0;

private:
    // Level and price from the record, the button and the upgrade system, then the limits.
    void LoadState();
    void Refresh();
    void ShowLevel();
    void ShowMax();

    float _cost = 0;
    std::optional<float> shownCost_;  // the price shownCostLabel_ was formatted for
    std::string shownCostLabel_;
    std::optional<int> shownLevel_;  // the level shownLevelLabel_ was formatted for
    std::string shownLevelLabel_;
};
