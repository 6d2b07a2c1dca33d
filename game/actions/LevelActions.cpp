/*
 * Passes three level commands on to the level manager, which does the work. The queries share one
 * check for empty arguments and a present manager, and starting the next level also asks for a
 * record and a completed level. Each Apply fetches the manager again and returns false if it is
 * gone.
 */
#include "game/actions/LevelActions.h"

#include "game/data/GameState.h"
#include "game/flow/GameStateAdapter.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/LevelManager.h"

namespace {

// Arguments are checked before the scene, so a malformed call is answered BadArguments even where
// there is no manager.
ActionQuery NeedsLevelManager(const ActionArgs& args) {
    if (!args.empty()) return ActionQuery::No(ActionRefusal::BadArguments, "takes no arguments");
    if (!LevelManager::Instance) return ActionQuery::No(ActionRefusal::NotReady, "no level manager in the scene");
    return ActionQuery::Yes();
}

}  // namespace

ActionQuery RetryAction::Query(const GameState&, const engine::World&, const ActionArgs& args) const { return NeedsLevelManager(args); }

bool RetryAction::Apply(GameState&, engine::World&, const ActionArgs&, const ActionQuery&) {
    LevelManager* levels = LevelManager::Instance.get();
    if (!levels) return false;
    levels->RetryLevel();
    return true;
}

ActionQuery NextLevelAction::Query(const GameState&, const engine::World&, const ActionArgs& args) const { return NeedsLevelManager(args); }

bool NextLevelAction::Apply(GameState&, engine::World&, const ActionArgs&, const ActionQuery&) {
    LevelManager* levels = LevelManager::Instance.get();
    if (!levels) return false;
    levels->NextLevel();
    return true;
}

ActionQuery StartNextLevelAction::Query(const GameState& state, const engine::World&, const ActionArgs& args) const {
    // A refusal from the shared check is passed on unchanged, which keeps its reason and text.
    if (ActionQuery needs = NeedsLevelManager(args); !needs.ok()) return needs;
    if (!state.Record) return ActionQuery::No(ActionRefusal::NotReady, "no game record");
    // The instance is tested first, so the adapter is asked only when there is a state manager;
    // both failures give the same WrongState answer.
    if (!GameStateManager::Instance || !GameStateAdapter().CheckGameState(GameStates::LEVEL_COMPLETE))
        return ActionQuery::No(ActionRefusal::WrongState, "the level is not complete");
    return ActionQuery::Yes();
}

bool StartNextLevelAction::Apply(GameState&, engine::World&, const ActionArgs&, const ActionQuery&) {
    LevelManager* levels = LevelManager::Instance.get();
    if (!levels) return false;
    levels->StartNextLevel();
    return true;
}
