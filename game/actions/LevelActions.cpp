/*
 * Passes retry and next level on to the level manager. Both queries share one check, and each
 * Apply fetches the manager again and returns false if it has gone.
 */
#include "game/actions/LevelActions.h"

#include "game/flow/LevelManager.h"

namespace {

// Bad arguments are reported before a missing manager, so a malformed call gets the same answer in
// any scene.
ActionQuery NeedsLevelManager(const ActionArgs& args) {
    if (!args.empty()) return ActionQuery::No(ActionRefusal::BadArguments, "takes no arguments");
    if (!LevelManager::Instance) return ActionQuery::No(ActionRefusal::NotReady, "no level manager in the scene");
    return ActionQuery::Yes();
}

}  // namespace

ActionQuery RetryAction::Query(const ActionArgs& args) const { return NeedsLevelManager(args); }

bool RetryAction::Apply(const ActionArgs&) {
    LevelManager* levels = LevelManager::Instance.get();
    if (!levels) return false;
    levels->RetryLevel();
    return true;
}

ActionQuery NextLevelAction::Query(const ActionArgs& args) const { return NeedsLevelManager(args); }

bool NextLevelAction::Apply(const ActionArgs&) {
    LevelManager* levels = LevelManager::Instance.get();
    if (!levels) return false;
    levels->NextLevel();
    return true;
}
