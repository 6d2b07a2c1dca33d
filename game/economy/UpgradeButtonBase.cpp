/*
 * Keeps one upgrade button in step with the record and the player's money. LoadState copies level
 * and price out of the record, and Refresh redraws those copies every frame and decides whether
 * the button can be pressed. A press only hands the track's action name to the dispatcher; the new
 * level and price come back through ShowPurchase.
 */
#include "game/economy/UpgradeButtonBase.h"

#include "engine/core/SceneObject.h"
#include "game/actions/ActionDispatcher.h"
#include "game/actions/UpgradeAction.h"
#include "game/data/GlobalVariables.h"
#include "game/economy/MoneyFormat.h"
#include "game/economy/UpgradeSystem.h"
#include "game/services/SdkManager.h"

void UpgradeButtonBase::onEnable() { LoadState(); }

void UpgradeButtonBase::start() { LoadState(); }

void UpgradeButtonBase::update() { Refresh(); }

void UpgradeButtonBase::LoadState() {
    const UpgradeTrack& track = Track();
    // Level and cost are read through the track's member pointers, so one body serves every
    // upgrade. Without a record both keep their present values.
    if (const auto& data = GlobalVariables::GameData) {
        lvl = (*data).*track.level;
        _cost = (*data).*track.cost;
    }
    button = sceneObject().getComponent<engine::Button>();
    SetCost(_cost);
    upgradeSystem = sceneObject().getComponentInParent<UpgradeSystem>();
    maxLevelLimits = track.limits;
    maxLvl = track.maxLevel;
}

void UpgradeButtonBase::SetCost(float cost) {
    _cost = cost;
    // Called every frame: the label is only formatted again when the price changed.
    if (!shownCost_ || *shownCost_ != cost) {
        shownCostLabel_ = MoneyFormat::PriceLabel(cost);
        shownCost_ = cost;
    }
    // Written even when the price is unchanged, because ShowMax puts "max" into this same label.
    if (engine::Text* label = costText.get()) label->setText(shownCostLabel_);
}

void UpgradeButtonBase::ShowLevel() {
    // Called every frame, like the price: formatted again only when the level changed.
    if (!shownLevel_ || *shownLevel_ != lvl) {
        shownLevelLabel_ = "Lv." + std::to_string(lvl);
        shownLevel_ = lvl;
    }
    if (engine::Text* label = lvlText.get()) label->setText(shownLevelLabel_);
}

void UpgradeButtonBase::ShowMax() {
    if (engine::Text* label = costText.get()) label->setText("max");
}

UpgradeState UpgradeButtonBase::Query() const { return UpgradeAction(Track()).StateAt(lvl, _cost); }

bool UpgradeButtonBase::CanDoAction() const {
    // A button with no UpgradeSystem above it answers no.
    const UpgradeSystem* system = upgradeSystem.get();
    return system && (system->*Track().canDo)();
}

void UpgradeButtonBase::Refresh() {
    // Must come before ShowMax, which overwrites the price on a maxed button.
    SetCost(_cost);
    const UpgradeAction action(Track());
    const bool maxed = action.Maxed(lvl);
    if (!maxed) {
        isMaxed = false;
        ShowLevel();
    } else {
        isMaxed = true;
        ShowMax();
    }
    if (engine::Button* b = button.get()) b->setInteractable(UpgradeAction::Affordable(_cost) && !maxed);
}

// From level 4 of 5 at price 100, a purchase to level 5 at 150 shows "Lv.5" and leaves 100 on the
// price label, while _cost becomes 150.
void UpgradeButtonBase::ShowPurchase(int newLevel, float newCost) {
    if (lvl < maxLvl) {
        isMaxed = false;
        lvl = newLevel;
        ShowLevel();
    }
    if (lvl >= maxLvl) {
        isMaxed = true;
        ShowMax();
    }
    SetCost(_cost);  // the price paid stays on the label until the next refresh
    _cost = newCost;
}

void UpgradeButtonBase::UpgradeButtonPress() { ActionDispatcher::Current().Execute(Track().action); }

void UpgradeButtonBase::remapRefs(const engine::CloneMap& map) {
    map.remap(costText);
    map.remap(lvlText);
    map.remap(upgradeSystem);
    map.remap(button);
    map.remap(sdKManager);
}
