#pragma once
// Follows the level under way while the game is played: the game time it takes and the recent income
// (GameState::Played), its goal's targets against the record and the restaurant, and, once every
// target is met, the level's completion: the record says so (the level completed, the best time), the
// game is saved and LEVEL_COMPLETE is requested. A level completed before (a restart on its complete
// screen) shows that screen again when play starts and is never completed twice.
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/LevelGoal.h"

class RestarauntManager;

class LevelProgress : public engine::Behaviour<LevelProgress> {
public:
    // The scene's one (the last one created); reads as none once it is destroyed.
    static inline engine::Ref<LevelProgress> Instance;

    // The kitchen and dining room whose growth the goal counts.
    engine::Ref<RestarauntManager> restaurant;

    void awake() override;
    void update() override;
    void onDestroy() override;
    void remapRefs(const engine::CloneMap& map) override;

    // The targets of the level under way (none without a goal or a record).
    std::vector<GoalTarget> Targets() const;
    // How far the kitchen and the dining room have grown, and how far they can.
    RestaurantGrowth Growth() const;

private:
    // The counts in the record belong to the level shown: a level other than theirs starts them over.
    void FollowLevel();
    void Complete();
};
