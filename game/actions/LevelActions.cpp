#include "game/actions/LevelActions.h"

#include "game/flow/LevelManager.h"

namespace {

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
