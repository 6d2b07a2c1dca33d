/*
 * Requests the change to playing once Query has found the main menu active and no quit question
 * open.
 */
#include "game/actions/StartPlayAction.h"

#include "game/flow/GameStateAdapter.h"
#include "game/flow/GameStateManager.h"
#include "game/input/EscapeKeyController.h"

ActionQuery StartPlayAction::Query(const GameState&, const engine::World&, const ActionArgs& args) const {
    if (!args.empty()) return ActionQuery::No(ActionRefusal::BadArguments, "takes no arguments");
    // Tested before the adapter is used, so a missing manager is answered NotReady and not
    // WrongState.
    if (!GameStateManager::Instance) return ActionQuery::No(ActionRefusal::NotReady, "no game state manager");
    GameStateAdapter states;
    if (!states.CheckGameState(GameStates::MAIN_MENU))
        return ActionQuery::No(ActionRefusal::WrongState, "not in the main menu");
    // A missing escape controller counts as no open question, so play can start in a scene without
    // one.
    if (const EscapeKeyController* escape = EscapeKeyController::Instance.get(); escape && escape->IsQuitConfirmOpen())
        return ActionQuery::No(ActionRefusal::WrongState, "the quit question is open");
    return ActionQuery::Yes();
}

bool StartPlayAction::Apply(GameState&, engine::World&, const ActionArgs&, const ActionQuery&) {
    GameStateAdapter().ChangeGameState(GameStates::PLAYING);
    return true;
}
