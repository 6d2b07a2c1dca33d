#include "game/actions/UpgradeAction.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "game/data/GlobalVariables.h"
#include "game/data/SaveLoadController.h"
#include "game/economy/MoneyFormat.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/UpgradeButtonBase.h"
#include "game/economy/UpgradeSystem.h"
#include "game/flow/MyUiManager.h"
#include "game/restaurant/Chef.h"
#include "game/restaurant/ChefManager.h"
#include "game/services/SdkManager.h"
#include "game/services/VibrationController.h"

namespace {

UpgradeButtonBase* ButtonOf(const UpgradeTrack& track) {
    const MyUiManager* ui = MyUiManager::instance.get();
    const engine::Button* button = ui ? (ui->*track.button).get() : nullptr;
    return button ? button->sceneObject().getComponent<UpgradeButtonBase>() : nullptr;
}

UpgradeSystem* SystemOf(const UpgradeTrack& track) {
    if (const UpgradeButtonBase* button = ButtonOf(track))
        if (UpgradeSystem* system = button->upgradeSystem.get()) return system;
    return engine::World::hasCurrent() ? engine::World::current().findObjectOfType<UpgradeSystem>(true) : nullptr;
}

bool MergeRunning(const UpgradeSystem& system) {
    const ChefManager* chefs = system.chefManager.get();
    if (!chefs) return false;
    for (const auto& chef : chefs->chefsList)
        if (chef && chef->currentChefState == Chef::ChefState::Merging) return true;
    return false;
}

}  // namespace

UpgradeButtonBase* UpgradeAction::ShownButton() const {
    UpgradeButtonBase* button = ButtonOf(track_);
    return button && button->sceneObject().activeInHierarchy() ? button : nullptr;
}

bool UpgradeAction::Affordable(float cost) {
    const MoneyManager* money = MoneyManager::instance.get();
    return money && money->HasMoney(cost);
}

UpgradeState UpgradeAction::State() const {
    if (const UpgradeButtonBase* button = ShownButton()) return StateAt(button->lvl, button->Cost());
    if (const auto& data = GlobalVariables::GameData) return StateAt((*data).*track_.level, (*data).*track_.cost);
    return StateAt(0, 0);
}

UpgradeState UpgradeAction::StateAt(int level, float cost) const {
    UpgradeState s;
    s.maxLevel = track_.maxLevel;
    s.level = level;
    s.cost = cost;
    if (!GlobalVariables::GameData) {
        s.answer = ActionQuery::No(ActionRefusal::NotReady, "no game record");
        return s;
    }
    s.maxed = Maxed(s.level);
    const MoneyManager* money = MoneyManager::instance.get();
    s.affordable = Affordable(s.cost);
    const UpgradeSystem* system = SystemOf(track_);
    s.canDo = system && (system->*track_.canDo)();

    if (!money) {
        s.answer = ActionQuery::No(ActionRefusal::NotReady, "no money manager (the restaurant is not open)", s.cost);
    } else if (!system) {
        s.answer = ActionQuery::No(ActionRefusal::NotReady, "no upgrade system in the scene", s.cost);
    } else if (s.maxed) {
        s.answer = ActionQuery::No(ActionRefusal::Maxed, "at its maximum level " + std::to_string(s.maxLevel), s.cost);
    } else if (!s.affordable) {
        s.answer = ActionQuery::No(ActionRefusal::NotAffordable,
                                   "costs " + MoneyFormat::PriceLabel(s.cost) + ", the balance is " +
                                       std::to_string(money->moneyAmount),
                                   s.cost);
    } else if (!s.canDo) {
        const bool merging = track_.canDo == &UpgradeSystem::CanMergeChef && MergeRunning(*system);
        s.answer = merging ? ActionQuery::No(ActionRefusal::MergeUnderWay, "a merge is under way", s.cost)
                           : ActionQuery::No(ActionRefusal::NothingLeft, "nothing left to upgrade", s.cost);
    } else {
        s.answer = ActionQuery::Yes(s.cost);
    }
    return s;
}

ActionQuery UpgradeAction::Query(const ActionArgs& args) const {
    if (!args.empty()) return ActionQuery::No(ActionRefusal::BadArguments, "takes no arguments");
    return State().answer;
}

bool UpgradeAction::Apply(const ActionArgs&) {
    const UpgradeState s = State();
    const auto data = GlobalVariables::GameData;
    UpgradeSystem* system = SystemOf(track_);
    MoneyManager* money = MoneyManager::instance.get();
    if (!s.answer.ok() || !data || !system || !money) return false;
    // The upgrade first: one that does not happen after all is not paid for.
    if (!(system->*track_.doIt)()) {
        engine::Log::error(std::string(track_.eventName) + ": the upgrade did not happen; nothing was charged");
        return false;
    }
    money->SubMoney(s.cost);  // covered: the query has just compared it with the balance
    const int level = s.level < s.maxLevel ? s.level + 1 : s.level;
    if (VibrationController* haptics = VibrationController::Instance.get())
        haptics->Haptic(engine::HapticType::Selection);

    // In single-precision floats; the record keeps the whole part, the shown button the fraction.
    const float grown = s.cost + s.cost * (data->Settings.*track_.growth);
    (*data).*track_.cost = std::trunc(grown);
    (*data).*track_.level = level;
    SaveLoadController::PurchaseMade();

    UpgradeButtonBase* button = ButtonOf(track_);
    if (button && button->sceneObject().activeInHierarchy()) button->ShowPurchase(level, grown);
    SdkManager* sdk = button ? button->sdKManager.get() : nullptr;
    if (!sdk && engine::World::hasCurrent()) sdk = engine::World::current().findObjectOfType<SdkManager>(true);
    if (sdk)
        sdk->SendCustomEvent(track_.eventName, std::to_string(data->LevelNumber), std::to_string(level));
    else
        engine::Log::once(engine::LogLevel::Warning, "Upgrades: no SdkManager; purchases are not reported");
    return true;
}
