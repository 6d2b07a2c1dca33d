/*
 * Animates an upgrade button and keeps its look in step with the game state. A refused press comes
 * in through the button's onRefused event, and Refused asks Answer for the reason and starts the
 * shake and answer countdowns. lateUpdate runs these down, detects purchases by comparing levels
 * between frames, and refreshes the done, locked and progress values. The countdowns use unscaled
 * time, so they don't follow the game's time scale. The label's text is only borrowed: Refused
 * saves it and lateUpdate puts it back.
 */
#include "content/ui/UpgradeButtonFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/GameSession.h"
#include "game/economy/MoneyFormat.h"
#include "game/economy/UpgradeButtonBase.h"

namespace content {

// A new Ref field has to be added here too, or cloning leaves it out of the remapping.
void UpgradeButtonFeedback::remapRefs(const engine::CloneMap& map) {
    map.remap(upgrade);
    map.remap(look);
    map.remap(answerLabel);
}

void UpgradeButtonFeedback::start() {
    // The listener holds a Ref and tests it on each call, so a call that comes after this
    // component is gone does nothing.
    engine::Ref<UpgradeButtonFeedback> self(this);
    if (auto* button = sceneObject().getComponent<engine::Button>())
        listener_ = button->onRefused.add([self] {
            if (UpgradeButtonFeedback* f = self.get()) f->Refused();
        });
}

void UpgradeButtonFeedback::onDestroy() {
    // A listener_ of 0 means start() found no button and registered nothing.
    if (auto* button = sceneObject().getComponent<engine::Button>(); button && listener_) button->onRefused.remove(listener_);
}

std::string UpgradeButtonFeedback::Answer() const {
    const UpgradeButtonBase* u = upgrade.get();
    if (!u) return {};
    engine::World& world = sceneObject().scene().world();
    const ActionQuery q = ActionDispatcher::Of(world).Query(u->Track().action);
    switch (q.reason) {
    case ActionRefusal::None: return {};
    case ActionRefusal::NotAffordable: {
        const GameState& state = GameSession::Of(world).State;
        // What is still missing, in the money label's own words.
        const double missing = std::ceil(static_cast<double>(q.cost) - static_cast<double>(state.Money()));
        // A cost of 200 and a balance of 65 give "Need 135". The lower bound of 1 keeps the label
        // from asking for zero or less.
        return "Need " + MoneyFormat::MoneyLabel(GameState::Saturated(std::max(1.0, missing)));
    }
    case ActionRefusal::Maxed: return "Max";
    case ActionRefusal::NothingLeft: return "Nothing to add";
    case ActionRefusal::MergeUnderWay: return "Merging";
    default: return "Not now";
    }
}

void UpgradeButtonFeedback::Refused() {
    const std::string why = Answer();
    if (why.empty()) return;
    engine::Text* label = answerLabel.get();
    // Saved only while no answer is on show. Otherwise a second press would store "Need 135" as
    // the button's name, and that text would be put back for good.
    if (label && answer_ <= 0) name_ = label->text();
    shown_ = why;
    shake_ = kShakeSeconds;
    answer_ = kAnswerSeconds;
    if (label) label->setText(shown_);
}

// Progress is -1 when the upgrade is maxed or locked. Otherwise it is the balance over the price,
// held between 0 and 1: 50 of 200 gives 0.25, and a price of zero counts as reached.
void UpgradeButtonFeedback::lateUpdate() {
    UpgradeButtonBase* u = upgrade.get();
    engine::UiLook* l = look.get();
    if (!u || !l) return;
    engine::World& world = sceneObject().scene().world();
    const GameState& state = GameSession::Of(world).State;
    const GameState::Offer offer = state.OfferOf(u->Track());
    const bool maxed = offer.level >= u->Track().maxLevel;
    // Done wins over locked: a finished upgrade is not a forbidden one.
    l->done = maxed;
    l->locked = !maxed && !u->CanDoAction();
    // How close the balance is to the price, while there is a price to reach.
    l->progress = maxed || l->locked ? -1.0f
                                     : std::clamp(offer.cost > 0 ? static_cast<float>(state.Money()) / offer.cost : 1.0f,
                                                  0.0f, 1.0f);

    const float dt = engine::Time::unscaledDeltaTime();
    // A purchase pops the button: the level it is offered at went up while it was shown.
    if (level_ && offer.level > *level_) pop_ = kPopSeconds;
    // Empty until the first pass, so the level a button starts with does not set off a pop.
    level_ = offer.level;
    auto* rect = sceneObject().getComponent<engine::RectTransform>();
    if (pop_ > 0) {
        pop_ = std::max(0.0f, pop_ - dt);
        // t runs from 0 to 1 as the countdown empties. Halfway, with 0.14 s left, the sine is 1
        // and the scale peaks at 1.14.
        const float t = 1 - pop_ / kPopSeconds;
        const float s = 1 + 0.14f * std::sin(t * 3.14159265f);
        transform().setLocalScale({s, s, 1});
    } else if (transform().localScale() != engine::Vec3(1, 1, 1)) {
        transform().setLocalScale({1, 1, 1});
    }
    if (rect) {
        if (shake_ > 0) {
            // Taken once per shake. A press during the shake must not take a swung position as the
            // new rest.
            if (!restX_) restX_ = rect->anchoredPosition.x;
            shake_ = std::max(0.0f, shake_ - dt);
            // Three swings that die away, about 0.15 s each.
            const float t = kShakeSeconds - shake_;
            // After 0.0375 s the sine is at its first peak and 0.4125 of 0.45 s is left, so the
            // offset is 18 * 0.917, about 16.5.
            const float swing = 18 * (shake_ / kShakeSeconds) * std::sin(t * 2 * 3.14159265f / 0.15f);
            rect->anchoredPosition.x = *restX_ + swing;
        } else if (restX_) {
            // Puts back the exact x and forgets it, so the next shake starts from wherever the
            // button stands by then.
            rect->anchoredPosition.x = *restX_;
            restX_.reset();
        }
    }
    if (answer_ > 0) {
        answer_ = std::max(0.0f, answer_ - dt);
        // True only in the frame where the countdown runs out, so the name is written back once.
        if (answer_ <= 0) {
            shown_.clear();
            if (engine::Text* label = answerLabel.get()) label->setText(name_);
        }
    }
}

}  // namespace content
