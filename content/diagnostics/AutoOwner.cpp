#include "content/diagnostics/AutoOwner.h"

#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/actions/UpgradeAction.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/GameSession.h"
#include "game/economy/UpgradeButtonBase.h"
#include "game/flow/MyUiManager.h"

namespace content {

AutoOwner::Choice AutoOwner::Cheapest() {
    Choice best;
    MyUiManager* ui = MyUiManager::instance.get();
    if (!ui || !engine::World::hasCurrent()) return best;
    engine::World& world = engine::World::current();
    const GameState& state = GameSession::Of(world).State;
    const ActionDispatcher& actions = ActionDispatcher::Of(world);
    const struct {
        const engine::Ref<engine::Button>& button;
        const char* kind;
    } buttons[] = {{ui->addButton, "chef"},
                   {ui->mergerButton, "merge"},
                   {ui->kitchenButton, "kitchen"},
                   {ui->restarauntButton, "restaurant"},
                   {ui->incomeButton, "income"}};
    float bestCost = 0;
    for (const auto& entry : buttons) {
        engine::Button* b = entry.button.get();
        if (!b || !b->sceneObject().activeInHierarchy()) continue;
        UpgradeButtonBase* upgrade = b->sceneObject().getComponent<UpgradeButtonBase>();
        if (!upgrade) continue;
        const auto* action = dynamic_cast<const UpgradeAction*>(actions.Find(upgrade->Track().action));
        if (!action) continue;
        const UpgradeState offer = action->State(state, world);
        if (offer.maxed || upgrade->isMaxed || !offer.canDo) continue;
        if (!best.button || offer.cost < bestCost) {
            best = {upgrade, b->sceneObject().name(), entry.kind, upgrade->Track().action};
            bestCost = offer.cost;
        }
    }
    return best;
}

void AutoOwner::update() {
    sinceLook_ += engine::Time::deltaTime();
    if (sinceLook_ < kLookInterval) return;
    sinceLook_ = 0;
    engine::World& world = sceneObject().scene().world();
    const GameState& state = GameSession::Of(world).State;
    // Prices are only final once the economy has been seeded.
    if (!state.Record || !state.Record->isInitialized) return;
    const Choice choice = Cheapest();
    if (!choice.button || !state.HasMoney(choice.button->Cost())) return;
    engine::Button* button = choice.button->button.get();
    // The button turns pressable at its next refresh.
    if (!button || !button->isInteractable()) return;
    if (ActionDispatcher::Of(world).Execute(choice.action).ok()) bought(choice.kind);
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
