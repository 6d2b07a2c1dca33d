#pragma once
// How an upgrade button answers the player, beyond its price and level: a thin bar along its foot fills
// as the balance nears the price; a press while it cannot be bought shakes it and says why on its price
// name for a moment ("Need 135" for the money still missing, "Max", "Nothing to add", "Merging"), as the
// UI layer's hit on a disabled button reports it (Selectable::onRefused); a purchase pops it; at its top
// level it looks done (a gold ring and a check, never a padlock), and an upgrade that cannot be had now
// looks locked. The button stays not interactable while it cannot be bought, so a script's press of it
// still fails. Purely a look: it reads the game state and the action's answer, and moves only the button.
#include <optional>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLook.h"

class UpgradeButtonBase;

namespace content {

class UpgradeButtonFeedback : public engine::Behaviour<UpgradeButtonFeedback> {
public:
    static constexpr float kShakeSeconds = 0.45f;
    static constexpr float kAnswerSeconds = 1.4f;
    static constexpr float kPopSeconds = 0.28f;

    engine::Ref<UpgradeButtonBase> upgrade;
    engine::Ref<engine::UiLook> look;
    engine::Ref<engine::Text> answerLabel;  // the button's name, which gives way to the answer for a moment

    // What a refused press says now ("" when the button can be bought).
    std::string Answer() const;
    // The answer on show, if any (tests, the widget map reads the label).
    const std::string& shownAnswer() const { return shown_; }

    void start() override;
    void onDestroy() override;
    void lateUpdate() override;
    void remapRefs(const engine::CloneMap& map) override;

    // A press found the button not interactable.
    void Refused();

private:
    engine::ListenerId listener_ = 0;
    float shake_ = 0;    // seconds left
    float answer_ = 0;
    float pop_ = 0;
    std::optional<int> level_;
    std::optional<float> restX_;  // the anchored x the shake swings around
    std::string shown_;
    std::string name_;  // the label's own text, put back after the answer
};

}  // namespace content
