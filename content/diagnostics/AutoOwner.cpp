#include "content/diagnostics/AutoOwner.h"

#include <cstdio>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/actions/ActionDispatcher.h"
#include "game/actions/UpgradeAction.h"
#include "engine/ui/Button.h"
#include "game/data/GlobalVariables.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/UpgradeButtonBase.h"
#include "game/flow/MyUiManager.h"

namespace content {

AutoOwner::Choice AutoOwner::Cheapest() {
    Choice best;
    MyUiManager* ui = MyUiManager::instance.get();
    if (!ui) return best;
    const struct {
        const engine::Ref<engine::Button>& button;
        const char* kind;
    } buttons[] = {{ui->addButton, "chef"},
                   {ui->mergerButton, "merge"},
                   {ui->kitchenButton, "kitchen"},
                   {ui->restarauntButton, "restaurant"},
                   {ui->incomeButton, "income"}};
    for (const auto& entry : buttons) {
        engine::Button* b = entry.button.get();
        if (!b || !b->sceneObject().activeInHierarchy()) continue;
        UpgradeButtonBase* upgrade = b->sceneObject().getComponent<UpgradeButtonBase>();
        if (!upgrade) continue;
        const UpgradeState state = upgrade->Query();
        if (state.maxed || upgrade->isMaxed || !state.canDo) continue;
        if (!best.button || upgrade->Cost() < best.button->Cost())
            best = {upgrade, b->sceneObject().name(), entry.kind, upgrade->Track().action};
    }
    return best;
}

void AutoOwner::update() {
    sinceLook_ += engine::Time::deltaTime();
    if (sinceLook_ < kLookInterval) return;
    sinceLook_ = 0;
    const MoneyManager* money = MoneyManager::instance.get();
    // Prices are only final once the economy has been seeded.
    if (!money || !GlobalVariables::GameData || !GlobalVariables::GameData->isInitialized) return;
    const Choice choice = Cheapest();
    if (!choice.button || !money->HasMoney(choice.button->Cost())) return;
    engine::Button* button = choice.button->button.get();
    // The button turns pressable at its next refresh.
    if (!button || !button->isInteractable()) return;
    if (ActionDispatcher::Current().Execute(choice.action).ok()) bought(choice.kind);
}

void AutoOwner::bought(const char* kind) {
    ++bought_;
    engine::World& w = engine::World::current();
    w.stats().add(std::string("bought.") + kind);
    w.stats().add("upgradesBought");
    if (bought_ == 1 || bought_ == 4) {
        char line[96];
        std::snprintf(line, sizeof line, "Owner: upgrade %d (%s) bought at %.1f game seconds", bought_, kind,
                      w.time().time);
        engine::Log::info(line);
        w.stats().set(bought_ == 1 ? "firstUpgradeAtSecond" : "fourthUpgradeAtSecond",
                      static_cast<std::int64_t>(w.time().time));
    }
}

}  // namespace content
