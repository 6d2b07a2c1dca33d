/*
 * Runs a four-step tutorial as a small state machine kept in the game record: tutLevel is the
 * current step, and tut1 to tut4 tell which upgrades were done. Executed actions reach CompleteTut
 * through a listener, update moves tutLevel on and chooses the arrow's button, and lateUpdate
 * keeps the arrow on that button. The bob is a separate tween on the arrow's child, so placing the
 * arrow and bobbing it do not disturb each other.
 */
#include "game/economy/TutManager.h"

#include "engine/io/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/UpgradeTrack.h"
#include "game/data/GlobalVariables.h"
#include "game/economy/MoneyManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/MyUiManager.h"

int TutManager::StepOfAction(const std::string& action) {
    const UpgradeTrack* const steps[] = {&UpgradeTrack::Chef(), &UpgradeTrack::Kitchen(), &UpgradeTrack::Merge(),
                                         &UpgradeTrack::Restaurant()};
    // The array order fixes the step numbers: the merge action matches at index 2 and gives step
    // 3.
    for (int i = 0; i < 4; ++i)
        if (action == steps[i]->action) return i + 1;
    return 0;
}

void TutManager::awake() {
    // The listener holds a Ref instead of this, so a call that comes after the tutorial is
    // destroyed finds none and does nothing.
    const engine::Ref<TutManager> self(this);
    actionListener_ = ActionDispatcher::Of(sceneObject().scene().world()).AddListener([self](const ExecutedAction& done) {
        TutManager* tutorial = self.get();
        if (const int step = StepOfAction(done.name); tutorial && step > 0) tutorial->CompleteTut(step);
    });
}

void TutManager::onDestroy() {
    // The dispatcher is looked up again and may not be found; then there is no listener list left
    // to clean.
    if (auto* actions = sceneObject().scene().world().findSubsystem<ActionDispatcher>()) actions->RemoveListener(actionListener_);
}

void TutManager::start() {
    const auto& data = GlobalVariables::GameData;
    if (!data || !data->ShowTut) return;
    engine::SceneObject* a = arrow.get();
    if (!a || a->transform().children().empty()) {
        engine::Log::warning("TutManager: the arrow has no child to bob");
        return;
    }
    engine::Transform& bobbing = *a->transform().children().front();
    // Layout elements move by their anchored position; anything else by its local position.
    if (engine::RectTransform* rect = bobbing.sceneObject().getComponent<engine::RectTransform>()) {
        // The tween has no end of its own, so its getter and setter check this Ref each time
        // instead of holding the bare pointer.
        const engine::Ref<engine::RectTransform> ref(rect);
        // The distance is relative to where the child rests: from y = 20 it eases to -80 within a
        // second, then jumps back to 20 and starts again.
        engine::tween::to([ref] { return ref ? ref->anchoredPosition.y : 0.0f; },
                          [ref](float y) {
                              if (ref) ref->anchoredPosition.y = y;
                          },
                          kBobDistance, kBobSeconds)
            .setRelative()
            .setEase(engine::Ease::OutSine)
            .setLoops(-1, engine::LoopType::Restart)
            .setTarget(&bobbing)
            .setLink(*rect);
    } else {
        engine::tween::localMoveY(bobbing, kBobDistance, kBobSeconds)
            .setRelative()
            .setEase(engine::Ease::OutSine)
            .setLoops(-1, engine::LoopType::Restart);
    }
}

void TutManager::update() {
    const auto& data = GlobalVariables::GameData;
    if (!data || !data->ShowTut) return;
    GameData& d = *data;
    // The tutorial belongs to the first level: a player further on has learnt the game.
    if (LevelManager::CurrentLevelNumber() > 1) {
        // Written to the record, so the check at the top of update ends every later call at once.
        d.ShowTut = false;
        if (engine::SceneObject* a = arrow.get()) a->setActive(false);
        return;
    }
    const MoneyManager* money = MoneyManager::instance.get();
    // Without a money manager the balance counts as 0, so an upgrade with a price above 0 is
    // treated as not affordable.
    const float balance = money ? static_cast<float>(money->moneyAmount) : 0.0f;
    MyUiManager* ui = MyUiManager::instance.get();
    // Stands in for all four buttons when there is no UI manager; PointAt returns without touching
    // the arrow when it gets an empty reference.
    static const engine::Ref<engine::Button> none;
    const auto& addButton = ui ? ui->addButton : none;
    const auto& kitchenButton = ui ? ui->kitchenButton : none;
    const auto& mergerButton = ui ? ui->mergerButton : none;
    const auto& restarauntButton = ui ? ui->restarauntButton : none;

    // The steps are separate ifs, not an else chain, so one frame can pass several finished steps:
    // with tut1 and tut2 already set, tutLevel goes from 1 to 3 and the third block then decides
    // about the arrow.
    if (d.tutLevel == 1) {
        if (d.tut1) {
            d.tutLevel = 2;
        } else if (d.chefCost <= balance) {
            PointAt(addButton);
        } else {
            HideArrow();
        }
    }
    if (d.tutLevel == 2) {
        if (d.tut2) {
            d.tutLevel = 3;
        } else if (d.currKitchenLevel == 0) {
            if (d.kitchenUpCost <= balance) PointAt(kitchenButton);
            else HideArrow();
        }
    }
    if (d.tutLevel == 3) {
        if (d.tut3) {
            d.tutLevel = 4;
        } else if (d.mergeLevel == 1) {
            // The merge button can itself be hidden, so it is pointed at only while active; until
            // then the arrow stays as it was.
            if (d.mergeCost > balance) HideArrow();
            else if (mergerButton && mergerButton->sceneObject().activeSelf()) PointAt(mergerButton);
        }
    }
    if (d.tutLevel == 4) {
        if (d.tut4) {
            d.tutLevel = 5;
        } else if (d.currResLevel == 0) {
            if (d.resUpCost <= balance) PointAt(restarauntButton);
            else HideArrow();
        }
    }
    // Comes after the step blocks, so the frame that passes step 4 also ends the tutorial.
    if (d.tutLevel == 5) d.ShowTut = false;
}

void TutManager::CompleteTut(int value) {
    const auto& data = GlobalVariables::GameData;
    if (!data) return;
    GameData& d = *data;
    // Only the current step advances. An upgrade done ahead of its turn just sets its flag:
    // opening a table during step 1 sets tut4 and leaves tutLevel at 1, and update passes over
    // step 4 when it gets there.
    if (value == d.tutLevel) {
        d.tutLevel = value + 1;
        HideArrow();
    }
    switch (value) {
        case 1: d.tut1 = true; break;
        case 2: d.tut2 = true; break;
        case 3: d.tut3 = true; break;
        case 4: d.tut4 = true; break;
        default: break;
    }
}

void TutManager::PointAt(const engine::Ref<engine::Button>& button) {
    engine::SceneObject* a = arrow.get();
    const engine::Button* b = button.get();
    if (!a || !b) return;
    const engine::Vec3 up{0, kArrowHeight, 0};
    // This placement serves an arrow or button without a RectTransform; when both have one, the
    // anchored position below is set as well.
    a->transform().setLocalPosition(b->transform().localPosition() + up);
    engine::RectTransform* arrowRect = a->getComponent<engine::RectTransform>();
    const engine::RectTransform* buttonRect = b->sceneObject().getComponent<engine::RectTransform>();
    // An anchored position is measured from the anchors, so anchors and pivot are copied along
    // with it. A button at (120, 80) then puts the arrow at (120, 380).
    if (arrowRect && buttonRect) {
        arrowRect->anchorMin = buttonRect->anchorMin;
        arrowRect->anchorMax = buttonRect->anchorMax;
        arrowRect->pivot = buttonRect->pivot;
        arrowRect->anchoredPosition = buttonRect->anchoredPosition + engine::Vec2{0, kArrowHeight};
    }
    if (!a->activeSelf()) a->setActive(true);
    // Remembered for lateUpdate, which moves the arrow along if the button moves later.
    pointedAt_ = button;
}

void TutManager::HideArrow() {
    // Forgotten even if the arrow is missing or already hidden, so FollowPointedButton has no old
    // target to follow.
    pointedAt_.reset();
    if (engine::SceneObject* a = arrow.get(); a && a->activeSelf()) a->setActive(false);
}

void TutManager::FollowPointedButton() {
    engine::SceneObject* a = arrow.get();
    const engine::Button* b = pointedAt_.get();
    if (!a || !b || !a->activeSelf()) return;
    engine::RectTransform* arrowRect = a->getComponent<engine::RectTransform>();
    const engine::RectTransform* buttonRect = b->sceneObject().getComponent<engine::RectTransform>();
    if (!arrowRect || !buttonRect) return;
    const engine::Vec2 at = buttonRect->anchoredPosition + engine::Vec2{0, kArrowHeight};
    // Nothing is written while the arrow is already in place, which is the usual case in a frame.
    if (arrowRect->anchoredPosition == at && arrowRect->anchorMin == buttonRect->anchorMin) return;
    arrowRect->anchorMin = buttonRect->anchorMin;
    arrowRect->anchorMax = buttonRect->anchorMax;
    arrowRect->pivot = buttonRect->pivot;
    arrowRect->anchoredPosition = at;
}
