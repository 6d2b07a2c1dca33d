/*
 * Plays the restaurant without a person, by looking at the game at intervals and sending the same
 * player actions the buttons stand for. Each look first deals with the completed level or the main
 * menu, then collects away earnings, then tries at most one purchase. The choice of upgrade is
 * separate from the balance check, so it can also be asked for alone. What must outlast a scene
 * reload is kept in a world subsystem, while the component holds only its own timers and counts.
 */
#include "content/diagnostics/AutoOwner.h"

#include <cstdio>
#include <optional>

#include "content/common/ContentOptions.h"

#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/actions/UpgradeAction.h"
#include "engine/core/Subsystem.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/ActionWords.h"
#include "game/data/GameSession.h"
#include "game/economy/UpgradeButtonBase.h"
#include "game/flow/GameStateAdapter.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/MyUiManager.h"

namespace content {

namespace {

// What the owner remembers across the scene reloads of one run (a new level reloads the restaurant).
class OwnerMemory : public engine::Subsystem {
public:
    static constexpr engine::SubsystemPhase kPhase = engine::SubsystemPhase::Services;
    bool playOnMenu = false;                // it went on from a completed level: the next menu it plays from
    std::optional<double> tutorialDoneAt;   // game time the tutorial was first seen done
};

GameStates CurrentState() { return GameStateAdapter().GetCurrentGameState(); }

}  // namespace

// A default habit is the plain owner, so no kind is ruled out.
AutoOwner::Choice AutoOwner::Cheapest() { return Cheapest(PlayerHabit{}); }

AutoOwner::Choice AutoOwner::Cheapest(const PlayerHabit& habit) {
    Choice best;
    MyUiManager* ui = MyUiManager::instance.get();
    // Without the HUD or a world the answer is an empty choice, whose null button callers must
    // test.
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
        // Activity is tested through the whole hierarchy, so a button under a hidden panel does
        // not count.
        if (!b || !b->sceneObject().activeInHierarchy()) continue;
        UpgradeButtonBase* upgrade = b->sceneObject().getComponent<UpgradeButtonBase>();
        if (!upgrade) continue;
        if (!habit.Buys(upgrade->Track().kind)) continue;
        // The cast gives null both for an action that was not found and for one that is not an
        // upgrade; either way the button is passed over.
        const auto* action = dynamic_cast<const UpgradeAction*>(actions.Find(upgrade->Track().action));
        if (!action) continue;
        const UpgradeState offer = action->State(state, world);
        if (offer.maxed || upgrade->isMaxed || !offer.canDo) continue;
        // The null test lets the first candidate in whatever its cost, as bestCost starts at 0.
        // The strict comparison keeps the earlier button on a tie: chef and merge both at 50 gives
        // chef.
        if (!best.button || offer.cost < bestCost) {
            best = {upgrade, b->sceneObject().name(), entry.kind, upgrade->Track().action};
            bestCost = offer.cost;
        }
    }
    return best;
}

bool AutoOwner::holdingOff(engine::World& world) const {
    const PlayerHabit& habit = CurrentContentOptions().habit;
    if (habit.kind != PlayerHabit::Kind::Neglect) return false;
    OwnerMemory& memory = world.subsystem<OwnerMemory>();
    const GameData* record = GameSession::Of(world).State.Record.get();
    if (!memory.tutorialDoneAt) {
        // Without a record the tutorial cannot be judged, so nothing is stamped yet. A record that
        // does not show the tutorial counts as done at once.
        if (!record || (record->ShowTut && record->tutLevel < 5)) return false;
        memory.tutorialDoneAt = world.time().time;
    }
    // Minutes become game seconds: done at 120 with a neglect of 10 holds off until 720. The stamp
    // is set once, so a reload does not restart the pause.
    return world.time().time < *memory.tutorialDoneAt + 60.0 * habit.neglectMinutes;
}

void AutoOwner::update() {
    sinceLook_ += engine::Time::deltaTime();
    if (sinceLook_ < kLookInterval) return;
    // Set to zero rather than reduced by the interval, so a 1.2 second frame causes one look and
    // no catching up.
    sinceLook_ = 0;
    engine::World& world = sceneObject().scene().world();
    const GameState& state = GameSession::Of(world).State;
    ActionDispatcher& actions = ActionDispatcher::Of(world);
    OwnerMemory& memory = world.subsystem<OwnerMemory>();
    // Without a state manager there are no menus to pass, and the owner goes straight to buying.
    if (GameStateManager::Instance) {
        // The way on from a completed level, and play again in the next level's menu.
        const GameStates now = CurrentState();
        // A look at the complete screen first, as a player takes, before Next.
        if (now == GameStates::LEVEL_COMPLETE && !sawComplete_) {
            sawComplete_ = true;
            return;
        }
        if (now == GameStates::LEVEL_COMPLETE) {
            // The flag is set only when the action succeeded; otherwise the next look tries again.
            if (actions.Execute(ActionWords::kStartNextLevel).ok()) memory.playOnMenu = true;
            return;
        }
        // Cleared in any other state, so the next completed level gets its own first look.
        sawComplete_ = false;
        if (now == GameStates::MAIN_MENU) {
            // The first menu of a run is left alone, because the flag is set only after a
            // completed level.
            if (memory.playOnMenu && actions.Execute(ActionWords::kStartPlay).ok()) memory.playOnMenu = false;
            return;
        }
    }
    // Prices are only final once the economy has been seeded.
    if (!state.Record || !state.Record->isInitialized) return;
    // Collected before the habit is consulted, so even an owner who buys nothing takes this money.
    if (state.Record->awayOwed > 0) actions.Execute(ActionWords::kCollectAwayEarnings);
    const PlayerHabit& habit = CurrentContentOptions().habit;
    if (holdingOff(world)) return;
    const Choice choice = Cheapest(habit);
    if (!choice.button || !state.HasMoney(choice.button->Cost())) return;
    engine::Button* button = choice.button->button.get();
    // The button turns pressable at its next refresh.
    if (!button || !button->isInteractable()) return;
    // Only a successful action is counted.
    if (actions.Execute(choice.action).ok()) bought(choice.kind);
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
        // The cast drops the fraction: a purchase at 93.7 seconds is logged as 93.7 but stored as
        // 93.
        w.stats().set(bought_ == 1 ? "firstUpgradeAtSecond" : "fourthUpgradeAtSecond",
                      static_cast<std::int64_t>(w.time().time));
    }
}

}  // namespace content
