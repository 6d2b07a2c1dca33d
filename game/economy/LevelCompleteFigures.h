#pragma once
// What a completed level took, on its complete screen: the game time it was played, the customers served
// and the money earned in it, and the best time a level took so far ("New best!" when it is this one). Shows
// the record as it stands; the figures stay as they were met until Next starts the next level.
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class LevelCompleteFigures : public engine::Behaviour<LevelCompleteFigures> {
public:
    engine::Ref<engine::Text> TitleText;   // "Level 3 complete!"
    engine::Ref<engine::Text> TimeText;
    engine::Ref<engine::Text> ServedText;
    engine::Ref<engine::Text> EarnedText;
    engine::Ref<engine::Text> BestText;

    void update() override;
    void remapRefs(const engine::CloneMap& map) override;

    // "48 min 17 s", "1 h 12 min".
    static std::string TimeLabel(double seconds);

private:
    std::string shown_;
};
