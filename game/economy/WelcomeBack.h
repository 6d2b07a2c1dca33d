#pragma once
// Earnings while away, at a start and on the HUD: once a run, on the restaurant's first frame, the time
// since the last save earns what AwayEarnings says into the record's awayOwed (saved at once, with the
// new time stamp, so no later start counts that time again). The "Welcome back" panel then shows what is
// owed while the game is played, with a collect button (the collect-away-earnings action) and a later
// button that leaves it owed for another start; it hides once nothing is owed.
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/economy/AwayEarnings.h"

class WelcomeBack : public engine::Behaviour<WelcomeBack> {
public:
    static void describe(engine::TypeBuilder<WelcomeBack>& t) {
        t.method("OnCollectClicked", &WelcomeBack::OnCollectClicked);
        t.method("OnLaterClicked", &WelcomeBack::OnLaterClicked);
    }

    AwayRules Rules;                       // authored
    engine::Ref<engine::SceneObject> Panel;  // shown while something is owed and not put off
    engine::Ref<engine::Text> AmountText;    // the amount owed ("+12.50K")
    engine::Ref<engine::Text> AwayText;      // how long the player was away ("You were away for 3 h 20 min.")
    engine::Ref<engine::Text> RuleText;      // what time away earns ("Away, you earn 25% of your income, for up to 4 h")

    void start() override;
    void update() override;
    void remapRefs(const engine::CloneMap& map) override;

    void OnCollectClicked();
    void OnLaterClicked();

    // "3 h 20 min", "45 min", "2 days 4 h": how long `minutes` away is, for the panel.
    static std::string AwayLabel(double minutes);

private:
    // Counts the time away into the record, once a run.
    void CountTimeAway();

    bool putOff_ = false;   // Later was pressed: not shown again in this scene
    double minutesAway_ = 0;
    int shownOwed_ = -1;
};
