/*
 * Keeps one upgrade button's labels and clickability in step with the offer the game state makes
 * for its track. Enabling the button tells the state that the offer is shown and disabling
 * withdraws it; in between, every frame reads price, level and balance afresh. A press only
 * executes the track's action, so its result becomes visible through the next refresh, not through
 * the press itself.
 */
#include "game/economy/UpgradeButtonBase.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/GameSession.h"
#include "game/economy/MoneyFormat.h"
#include "game/economy/UpgradeSystem.h"
#include "game/services/SdkManager.h"

UpgradeButtonBase::Level::operator int() const {
    const GameState* state = GameState::Current();
    return state && track ? state->OfferOf(*track).level : 0;
}

UpgradeButtonBase::Maxed::operator bool() const {
    const GameState* state = GameState::Current();
    return state && track && state->OfferOf(*track).level >= track->maxLevel;
}

GameState& UpgradeButtonBase::State() const { return GameSession::Of(sceneObject().scene().world()).State; }

void UpgradeButtonBase::onEnable() { LoadState(); }

void UpgradeButtonBase::onDisable() { State().HideOffer(Track(), this); }

void UpgradeButtonBase::start() { LoadState(); }

void UpgradeButtonBase::update() { Refresh(); }

void UpgradeButtonBase::LoadState() {
    const UpgradeTrack& track = Track();
    GameState& state = State();
    // Must come before the cost is read below, because showing the offer starts it again from the
    // record.
    state.ShowOffer(track, this);
    // With no level remembered, Refresh leaves the level label alone if the button is shown again
    // at its maximum.
    shownLevel_.reset();
    button = sceneObject().getComponent<engine::Button>();
    SetCost(state.OfferOf(track).cost);
    upgradeSystem = sceneObject().getComponentInParent<UpgradeSystem>();
    maxLevelLimits = track.limits;
    maxLvl = track.maxLevel;
}

float UpgradeButtonBase::Cost() const { return State().OfferOf(Track()).cost; }

void UpgradeButtonBase::SetCost(float cost) {
    // Called every frame: the label is only formatted again when the price changed.
    if (!shownCost_ || *shownCost_ != cost) {
        shownCostLabel_ = MoneyFormat::PriceLabel(cost);
        shownCost_ = cost;
    }
    // Set even when the price is unchanged, because ShowMax writes to the same label and its "max"
    // has to be replaced once the level is below the maximum.
    if (engine::Text* label = costText.get()) label->setText(shownCostLabel_);
}

void UpgradeButtonBase::ShowLevel(int level) {
    // Called every frame, like the price: formatted again only when the level changed.
    if (!shownLevel_ || *shownLevel_ != level) {
        shownLevelLabel_ = "Lv." + std::to_string(level);
        shownLevel_ = level;
    }
    if (engine::Text* label = lvlText.get()) label->setText(shownLevelLabel_);
}

void UpgradeButtonBase::ShowMax() {
    if (engine::Text* label = costText.get()) label->setText("max");
}

bool UpgradeButtonBase::CanDoAction() const {
    const UpgradeSystem* system = upgradeSystem.get();
    return system && system->CanDo(Track().kind);
}

void UpgradeButtonBase::Refresh() {
    const GameState& state = State();
    const GameState::Offer offer = state.OfferOf(Track());
    SetCost(offer.cost);
    const bool maxed = offer.level >= Track().maxLevel;
    // At the maximum the level label keeps what it showed, unless the level changed while the button was
    // shown (the purchase that reached the maximum shows its level).
    if (!maxed || (shownLevel_ && *shownLevel_ != offer.level)) ShowLevel(offer.level);
    // Has to follow SetCost, which has just written the price to this label; the last text set is
    // the one that stays.
    if (maxed) ShowMax();
    if (engine::Button* b = button.get()) b->setInteractable(state.HasMoney(offer.cost) && !maxed);
}

void UpgradeButtonBase::UpgradeButtonPress() {
    ActionDispatcher::Of(sceneObject().scene().world()).Execute(Track().action);
}

void UpgradeButtonBase::remapRefs(const engine::CloneMap& map) {
    map.remap(costText);
    map.remap(lvlText);
    map.remap(upgradeSystem);
    map.remap(button);
    map.remap(sdKManager);
}
