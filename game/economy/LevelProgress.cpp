/*
 * Drives a level from its first played frame to its completion, with the shared game record as its
 * state. Each update first ties the record's counts to the current level, then, only while
 * playing, adds the frame's time and checks the targets. Those are computed afresh from the goal,
 * the record and the restaurant's growth. Once they are met, Complete updates the record, saves it
 * and requests the complete screen, in that order.
 */
#include "game/economy/LevelProgress.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "game/data/GameSession.h"
#include "game/data/GlobalVariables.h"
#include "game/data/UpgradeTrack.h"
#include "game/flow/GameStateAdapter.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelServices.h"
#include "game/restaurant/RestarauntManager.h"

void LevelProgress::awake() { Instance = this; }

void LevelProgress::remapRefs(const engine::CloneMap& map) { map.remap(restaurant); }

void LevelProgress::onDestroy() {
    // A newer component may have taken Instance over, and its reference must survive this one's
    // end.
    if (Instance.get() == this) Instance.reset();
}

void LevelProgress::FollowLevel() {
    GameData* data = GlobalVariables::GameData.get();
    if (!data) return;
    const int level = LevelManager::CurrentLevelNumber();
    if (data->goalLevel == level) return;
    // Storing the level along with the zeroed counts makes this happen once per level change;
    // while the level stays the same, counts read from a save carry on.
    data->goalLevel = level;
    data->levelServed = 0;
    data->levelEarned = 0;
    data->levelPlaySeconds = 0;
}

RestaurantGrowth LevelProgress::Growth() const {
    RestaurantGrowth g;
    const GameData* data = GlobalVariables::GameData.get();
    if (!data) return g;
    const RestarauntManager* r = restaurant.get();
    const int stoves = r ? static_cast<int>(r->stovelist.size()) : 0;
    const int tables = r ? static_cast<int>(r->tablelist.size()) : 0;
    // Each upgrade left opens one more, as far as the layout goes.
    g.stovesOpen = std::clamp(data->currKitchenStoves + 1, 0, std::max(stoves, 0));
    // With 6 stoves in the layout, currKitchenStoves at 3 and one upgrade left, 4 are open and at
    // most 5 can be. The upper bound is never below the open count, which std::clamp requires.
    g.stovesMost = std::clamp(g.stovesOpen + std::max(0, UpgradeTrack::Kitchen().maxLevel - data->currKitchenLevel),
                              g.stovesOpen, std::max(stoves, g.stovesOpen));
    g.tablesOpen = std::clamp(data->currResTables + 1, 0, std::max(tables, 0));
    g.tablesMost = std::clamp(g.tablesOpen + std::max(0, UpgradeTrack::Restaurant().maxLevel - data->currResLevel),
                              g.tablesOpen, std::max(tables, g.tablesOpen));
    return g;
}

std::vector<GoalTarget> LevelProgress::Targets() const {
    const GameData* data = GlobalVariables::GameData.get();
    const LevelManager* levels = LevelManager::Instance.get();
    const LevelGoal* goal = levels ? levels->CurrentGoal() : nullptr;
    if (!data || !goal) return {};
    return GoalTargets(*goal, levels->EconomyFactor(), *data, Growth());
}

void LevelProgress::update() {
    // Not on the first frame's start: the level manager, built after the restaurant, takes the record's
    // level only in its own.
    FollowLevel();
    GameData* data = GlobalVariables::GameData.get();
    if (!data || !GameStateManager::Instance) return;
    GameStateAdapter states;
    if (!states.CheckGameState(GameStates::PLAYING)) return;
    GameState& state = GameSession::Of(sceneObject().scene().world()).State;
    // Checked before any time is added, so a level already completed gains no play time and does
    // not reach Complete again.
    if (state.LevelGoalMet()) {
        // Completed before this start: its screen again, with the figures it was completed with.
        states.ChangeGameState(GameStates::LEVEL_COMPLETE);
        return;
    }
    state.Played(engine::Time::deltaTime());
    // The frame's time is counted first, so the time Complete records includes the frame in which
    // the goal was met.
    if (GoalMet(Targets())) Complete();
}

void LevelProgress::Complete() {
    GameData& data = *GlobalVariables::GameData;
    // Taking the larger number means that completing a lower level again does not reduce the
    // record.
    data.levelsCompleted = std::max(data.levelsCompleted, data.goalLevel);
    // Zero or less stands for no best time yet, so the first completion sets it.
    if (data.bestLevelSeconds <= 0 || data.levelPlaySeconds < data.bestLevelSeconds)
        data.bestLevelSeconds = data.levelPlaySeconds;
    char line[128];
    std::snprintf(line, sizeof line, "Level %d complete after %.1f game seconds, %d customers served, %d earned",
                  data.goalLevel, static_cast<double>(data.levelPlaySeconds), data.levelServed, data.levelEarned);
    engine::Log::info(line);
    engine::World& world = sceneObject().scene().world();
    world.stats().add("levelsCompleted");
    // A level change is a save point: the completion is not played again after a restart.
    LevelServices::SaveGameData();
    GameStateAdapter().ChangeGameState(GameStates::LEVEL_COMPLETE);
}
