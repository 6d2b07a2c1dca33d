#pragma once
// The level's goal on the HUD, under the level label: a bar filled as far as the goal's targets are met
// (their mean) with a short text ("Goal 62%"), and, on a tap, a card that lists each target with where
// the player stands ("Tables 8/12"), each with a bar of its own, lit once met. Hidden when the level has
// no goal. It shows LevelProgress's targets and changes nothing.
#include <string>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelGoal.h"

class LevelGoalBar : public engine::Behaviour<LevelGoalBar> {
public:
    static void describe(engine::TypeBuilder<LevelGoalBar>& t) { t.method("OnGoalClicked", &LevelGoalBar::OnGoalClicked); }

    struct TargetRow {
        engine::Ref<engine::SceneObject> row;
        engine::Ref<engine::Text> caption;
        engine::Ref<engine::Text> value;
        engine::Ref<engine::Image> fill;
    };

    engine::Ref<engine::SceneObject> Bar;  // the plate with the bar, shown while the level has a goal
    engine::Ref<engine::Image> Fill;
    engine::Ref<engine::Text> Label;
    engine::Ref<engine::SceneObject> TargetsCard;  // opened and closed by a tap on the bar
    std::vector<TargetRow> Rows;                   // as many as a goal has targets, at most
    engine::Color FillColor{1, 1, 1, 1};
    engine::Color MetColor{1, 1, 1, 1};

    void update() override;
    void remapRefs(const engine::CloneMap& map) override;

    void OnGoalClicked();

    // "Goal 62%", "Goal met".
    static std::string ShortText(const std::vector<GoalTarget>& targets);
    // "Stoves", "Tables", "Customers served", "Money earned".
    static std::string Caption(const GoalTarget& target);
    // "4 / 6", "12.50K / 40.00K".
    static std::string Value(const GoalTarget& target);

private:
    std::vector<GoalTarget> shown_;  // what the bar and the card show
};
