/*
 * Turns the record's figures for the level into five texts each frame, and touches the text
 * components only when the joined result differs from the one shown last. Without a record the
 * screen is left as it is.
 */
#include "game/economy/LevelCompleteFigures.h"

#include <cmath>

#include "game/data/GlobalVariables.h"
#include "game/economy/MoneyFormat.h"

void LevelCompleteFigures::remapRefs(const engine::CloneMap& map) {
    map.remap(TitleText);
    map.remap(TimeText);
    map.remap(ServedText);
    map.remap(EarnedText);
    map.remap(BestText);
}

std::string LevelCompleteFigures::TimeLabel(double seconds) {
    // Infinite and NaN times count as 0 because casting them to an integer is undefined, and
    // negative ones do too. Fractions are cut: 2897.9 gives 48 min 17 s.
    const long long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds) : 0;
    const long long hours = whole / 3600, minutes = (whole / 60) % 60, secs = whole % 60;
    if (hours > 0) return std::to_string(hours) + " h " + std::to_string(minutes) + " min";
    if (minutes > 0) return std::to_string(minutes) + " min " + std::to_string(secs) + " s";
    return std::to_string(secs) + " s";
}

void LevelCompleteFigures::update() {
    const GameData* data = GlobalVariables::GameData.get();
    if (!data) return;
    // LevelProgress stores the best time before it asks for the complete screen, so a best equal
    // to this level's time means this level set or tied it. With 300 s played and a best of 280,
    // the text is 4 min 40 s instead.
    const bool best = data->bestLevelSeconds > 0 && data->bestLevelSeconds >= data->levelPlaySeconds;
    const std::string title = "Level " + std::to_string(data->goalLevel > 0 ? data->goalLevel : 1) + " complete!";
    const std::string time = TimeLabel(data->levelPlaySeconds);
    const std::string served = std::to_string(data->levelServed);
    const std::string earned = MoneyFormat::MoneyLabel(data->levelEarned);
    const std::string bestText = data->bestLevelSeconds <= 0 ? "-" : best ? "New best!" : TimeLabel(data->bestLevelSeconds);
    const std::string now = title + time + served + earned + bestText;
    if (now == shown_) return;
    shown_ = now;
    if (engine::Text* t = TitleText.get()) t->setText(title);
    if (engine::Text* t = TimeText.get()) t->setText(time);
    if (engine::Text* t = ServedText.get()) t->setText(served);
    if (engine::Text* t = EarnedText.get()) t->setText(earned);
    if (engine::Text* t = BestText.get()) t->setText(bestText);
}
