#pragma once
// One upgrade button of the HUD: shows the price (or "max") and level its upgrade is offered at, can be
// pressed only while the player can pay and the level is below its maximum, and on a press dispatches its
// upgrade's player action, which does the purchase. The button owns no price: the offer is the game
// state's (GameState::OfferOf). While the button is shown, the game state keeps the offer's price with
// its fraction; each time it is shown again (the chef manager hides and shows two of them, the HUD hides
// them all in menus) the offer starts again from the record, and on its first frame too, when the record
// of this scene has certainly been loaded.
//
// A subclass names its upgrade's track (record fields, growth factor, limits, action and event name) as it
// is made.
#include <array>
#include <optional>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/UpgradeTrack.h"

class GameState;
class SdkManager;
class UpgradeSystem;

class UpgradeButtonBase : public engine::Component {
public:
    // The offer's level, and whether it reached the maximum, read from the current world's game state.
    class Level {
    public:
        operator int() const;
        const UpgradeTrack* track = nullptr;
    };
    class Maxed {
    public:
        operator bool() const;
        const UpgradeTrack* track = nullptr;
    };

    std::array<int, 3> maxLevelLimits{};
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> lvlText;
    engine::Ref<UpgradeSystem> upgradeSystem;
    Level lvl;
    engine::Ref<engine::Button> button;
    Maxed isMaxed;
    int maxLvl = 0;
    engine::Ref<SdkManager> sdKManager;

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;
    void remapRefs(const engine::CloneMap& map) override;

    // The button's click: dispatches the upgrade's action (a refused one changes nothing).
    void UpgradeButtonPress();
    // Shows a price with the money abbreviation.
    void SetCost(float cost);

    // The price the upgrade is offered at now, with its fraction.
    float Cost() const;
    // Whether the upgrade behind the button can be done now (money aside).
    bool CanDoAction() const;

    const UpgradeTrack& Track() const { return *track_; }

protected:
    void SetTrack(const UpgradeTrack& track) {
        track_ = &track;
        lvl.track = &track;
        isMaxed.track = &track;
    }

private:
    GameState& State() const;
    // The offer starts again from the record; the button, the upgrade system and the limits are found.
    void LoadState();
    void Refresh();
    void ShowLevel(int level);
    void ShowMax();

    const UpgradeTrack* track_ = &UpgradeTrack::Chef();
    std::optional<float> shownCost_;  // the price shownCostLabel_ was formatted for
    std::string shownCostLabel_;
    std::optional<int> shownLevel_;  // the level last shown on the level label since the button was shown
    std::string shownLevelLabel_;
};
