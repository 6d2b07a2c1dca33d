/*
 * Decides whether an upgrade can be bought, and buys it. State gathers the offer, the balance
 * check, the maximum and the upgrade system's verdict into one struct, and Query returns that
 * struct's answer, so both judge by the same rules. Apply charges the price carried in the answer
 * it is given, not a newly read one. It therefore needs the answer of a query just made on the
 * same state.
 */
#include "game/actions/UpgradeAction.h"
#include "game/services/SoundController.h"

#include <string>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "game/data/GameState.h"
#include "game/data/SaveLoadController.h"
#include "game/economy/MoneyFormat.h"
#include "game/economy/UpgradeSystem.h"
#include "game/restaurant/Chef.h"
#include "game/restaurant/ChefManager.h"
#include "game/services/SdkManager.h"
#include "game/services/VibrationController.h"

namespace {

// A merge counts as running if the manager says so or if a listed chef is still in the Merging
// state. The list may hold empty entries, hence the test of each chef before its state is read.
bool MergeRunning(const UpgradeSystem& system) {
    const ChefManager* chefs = system.chefManager.get();
    if (!chefs) return false;
    if (chefs->mergeRunning()) return true;
    for (const auto& chef : chefs->chefsList)
        if (chef && chef->currentChefState == Chef::ChefState::Merging) return true;
    return false;
}

}  // namespace

UpgradeSystem* UpgradeAction::SystemIn(const engine::World& world) const {
    // The search runs only while the reference is empty, so a failed one is repeated at the next
    // call. The field is mutable because const queries fill it.
    if (!system_) system_ = world.findObjectOfType<UpgradeSystem>(true);
    return system_.get();
}

SdkManager* UpgradeAction::SenderIn(const engine::World& world) const {
    if (!sender_) sender_ = world.findObjectOfType<SdkManager>(true);
    return sender_.get();
}

UpgradeState UpgradeAction::State(const GameState& state, const engine::World& world) const {
    const GameState::Offer offer = state.OfferOf(track_);
    UpgradeState s;
    s.maxLevel = track_.maxLevel;
    s.level = offer.level;
    s.cost = offer.cost;
    // The flags keep their false defaults on this early return, while level and cost already hold
    // the offer's values.
    if (!state.Record) {
        s.answer = ActionQuery::No(ActionRefusal::NotReady, "no game record");
        return s;
    }
    s.maxed = s.level >= track_.maxLevel;
    s.affordable = state.HasMoney(s.cost);
    const UpgradeSystem* system = SystemIn(world);
    s.canDo = system && system->CanDo(track_.kind);

    // The first failing test names the refusal, so an upgrade at its maximum is reported as Maxed
    // even when it is also too dear. Each answer in this chain carries the price, refusals
    // included.
    if (!system) {
        s.answer = ActionQuery::No(ActionRefusal::NotReady, "no upgrade system (the restaurant is not open)", s.cost);
    } else if (s.maxed) {
        s.answer = ActionQuery::No(ActionRefusal::Maxed, "at its maximum level " + std::to_string(s.maxLevel), s.cost);
    } else if (!s.affordable) {
        s.answer = ActionQuery::No(ActionRefusal::NotAffordable,
                                   "costs " + MoneyFormat::PriceLabel(s.cost) + ", the balance is " +
                                       std::to_string(state.Money()),
                                   s.cost);
    } else if (!s.canDo) {
        // CanDo gives only yes or no, so the reason is worked out here. A running merge is tested
        // before MergeOpen so that it gets its own refusal and not "no merge is offered now".
        if (track_.kind == UpgradeKind::Merge && MergeRunning(*system))
            s.answer = ActionQuery::No(ActionRefusal::MergeUnderWay, "a merge is under way", s.cost);
        else if (track_.kind == UpgradeKind::Chef && system->chefManager && !system->chefManager->ChefPurchaseOpen())
            s.answer = ActionQuery::No(ActionRefusal::NothingLeft, "three starter chefs already wait for a stove", s.cost);
        else if (track_.kind == UpgradeKind::Merge && system->chefManager && !system->chefManager->MergeOpen())
            s.answer = ActionQuery::No(ActionRefusal::NothingLeft, "no merge is offered now", s.cost);
        else
            s.answer = ActionQuery::No(ActionRefusal::NothingLeft, "nothing left to upgrade", s.cost);
    } else {
        s.answer = ActionQuery::Yes(s.cost);
    }
    return s;
}

ActionQuery UpgradeAction::Query(const GameState& state, const engine::World& world, const ActionArgs& args) const {
    if (!args.empty()) return ActionQuery::No(ActionRefusal::BadArguments, "takes no arguments");
    return State(state, world).answer;
}

bool UpgradeAction::Apply(GameState& state, engine::World& world, const ActionArgs&, const ActionQuery& answer) {
    UpgradeSystem* system = SystemIn(world);
    if (!state.Record || !system) return false;
    // The level the price was asked at: the upgrade below may raise the record's level itself.
    const int level = state.OfferOf(track_).level;
    // The upgrade first: one that does not happen after all is not paid for.
    if (!system->Do(track_.kind)) {
        engine::Log::error(std::string(track_.eventName) + ": the upgrade did not happen; nothing was charged");
        return false;
    }
    state.SubMoney(answer.cost);  // covered: the query has just compared it with the balance
    // Capped at the maximum: with a maximum of 10, level 9 becomes 10 and level 10 stays 10.
    const int newLevel = level < track_.maxLevel ? level + 1 : level;
    if (VibrationController* haptics = VibrationController::Instance.get())
        haptics->Haptic(engine::HapticType::Selection);
    // One chime a purchase, another for the one that reaches the upgrade's top.
    SoundController::Play(*system, newLevel >= track_.maxLevel ? "upgradeMax" : "upgrade");

    // In single-precision floats; the record keeps the whole part, a shown button's offer the fraction.
    const float grown = answer.cost + answer.cost * (state.Record->Settings.*track_.growth);
    // The next price builds on the one just paid: a cost of 100 with a growth of 0.5 is handed
    // over as 150.
    state.Bought(track_, newLevel, grown);
    SaveLoadController::PurchaseMade();

    // Reporting comes last and is optional: without a sender the purchase still stands and Apply
    // still returns true.
    if (SdkManager* sdk = SenderIn(world))
        sdk->SendCustomEvent(track_.eventName, std::to_string(state.Record->LevelNumber), std::to_string(newLevel));
    else
        engine::Log::once(engine::LogLevel::Warning, "Upgrades: no SdkManager; purchases are not reported");
    return true;
}
