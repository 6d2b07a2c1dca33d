/*
 * Polls the goal targets from LevelProgress each frame and turns them into bar fills, colours and
 * texts. An empty list hides the bar and closes the card; otherwise the widgets are rewritten only
 * when the list differs from the copy kept in shown_. The static helpers build the texts from the
 * targets alone, and a tap only opens or closes the card.
 */
#include "game/economy/LevelGoalBar.h"

#include <algorithm>
#include <cmath>

#include "game/economy/LevelProgress.h"
#include "game/economy/MoneyFormat.h"

void LevelGoalBar::remapRefs(const engine::CloneMap& map) {
    map.remap(Bar);
    map.remap(Fill);
    map.remap(Label);
    map.remap(TargetsCard);
    for (TargetRow& r : Rows) {
        map.remap(r.row);
        map.remap(r.caption);
        map.remap(r.value);
        map.remap(r.fill);
    }
}

std::string LevelGoalBar::ShortText(const std::vector<GoalTarget>& targets) {
    if (GoalMet(targets)) return "Goal met";
    // Rounded down, so 100% only shows once every target is met.
    const int percent = static_cast<int>(std::floor(GoalProgress(targets) * 100.0f));
    // The cap at 99 covers a mean that rounds up to 1 while a target is still short. A progress of
    // 0.625 reads as 62%.
    return "Goal " + std::to_string(percent < 100 ? percent : 99) + "%";
}

std::string LevelGoalBar::Caption(const GoalTarget& target) {
    switch (target.kind) {
        case GoalTarget::Kind::Kitchen: return "Stoves";
        case GoalTarget::Kind::DiningRoom: return "Tables";
        case GoalTarget::Kind::Served: return "Customers served";
        case GoalTarget::Kind::Earned: return "Money earned";
    }
    return "";
}

std::string LevelGoalBar::Value(const GoalTarget& target) {
    if (target.kind == GoalTarget::Kind::Earned) {
        // The label is made from an int32_t, so a 64-bit amount is first held to its range; a bare
        // cast of a larger amount would change the number.
        auto money = [](int64_t v) { return MoneyFormat::MoneyLabel(static_cast<int32_t>(std::clamp<int64_t>(v, 0, 2147483647))); };
        return money(std::min(target.have, target.need)) + " / " + money(target.need);
    }
    // What the player has is capped at the need, so 14 tables against 12 reads 12 / 12.
    return std::to_string(std::min(target.have, target.need)) + " / " + std::to_string(target.need);
}

void LevelGoalBar::update() {
    const LevelProgress* progress = LevelProgress::Instance.get();
    const std::vector<GoalTarget> targets = progress ? progress->Targets() : std::vector<GoalTarget>{};
    if (engine::SceneObject* bar = Bar.get(); bar && bar->activeSelf() != !targets.empty()) bar->setActive(!targets.empty());
    if (targets.empty()) {
        // The card is closed as well, so it does not stay open over a level without a goal. shown_
        // is left alone: the widgets still hold its texts if the same targets return.
        if (engine::SceneObject* card = TargetsCard.get(); card && card->activeSelf()) card->setActive(false);
        return;
    }
    // Written again only when a target moved: what the bar and the card say follows from the targets alone.
    if (targets == shown_) return;
    shown_ = targets;
    const bool met = GoalMet(targets);
    if (engine::Image* fill = Fill.get()) {
        fill->setFillAmount(GoalProgress(targets));
        fill->color = met ? MetColor : FillColor;
    }
    if (engine::Text* label = Label.get()) label->setText(ShortText(targets));
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        TargetRow& r = Rows[i];
        // With 2 targets and 4 rows, rows 0 and 1 are filled and the others hidden. Targets past
        // the last row are not listed, yet still count in the bar.
        const bool used = i < targets.size();
        if (engine::SceneObject* row = r.row.get(); row && row->activeSelf() != used) row->setActive(used);
        if (!used) continue;
        const GoalTarget& t = targets[i];
        if (engine::Text* c = r.caption.get()) c->setText(Caption(t));
        if (engine::Text* v = r.value.get()) v->setText(Value(t));
        if (engine::Image* f = r.fill.get()) {
            f->setFillAmount(t.fraction());
            f->color = t.met() ? MetColor : FillColor;
        }
    }
}

void LevelGoalBar::OnGoalClicked() {
    // Nothing needs filling in here, because update writes the rows while the card is closed too.
    if (engine::SceneObject* card = TargetsCard.get()) card->setActive(!card->activeSelf());
}
