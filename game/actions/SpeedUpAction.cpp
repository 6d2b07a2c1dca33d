/*
 * Hands a speed-up request to the touch input, and refuses it when the scene has none or when the
 * argument is not the one optional word.
 */
#include "game/actions/SpeedUpAction.h"

#include "game/input/InputManager.h"

ActionQuery SpeedUpAction::Query(const GameState&, const engine::World&, const ActionArgs& args) const {
    if (args.size() > 1 || (args.size() == 1 && args[0] != kHeld))
        return ActionQuery::No(ActionRefusal::BadArguments, "takes nothing or 'held'");
    if (!InputManager::Instance) return ActionQuery::No(ActionRefusal::NotReady, "no touch input in the scene");
    return ActionQuery::Yes();
}

bool SpeedUpAction::Apply(GameState&, engine::World&, const ActionArgs& args, const ActionQuery&) {
    InputManager* input = InputManager::Instance.get();
    if (!input) return false;
    // Query allows no other word, so the mere presence of an argument means the touch is still
    // held.
    input->SpeedUp(!args.empty());
    return true;
}
