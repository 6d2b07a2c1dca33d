/*
 * Adds a fixed sum to the balance. Query turns down argument words first, then a state without a
 * record; Apply repeats neither check and relies on that answer.
 */
#include "game/actions/AddMoneyAction.h"

#include "game/data/GameState.h"

ActionQuery AddMoneyAction::Query(const GameState& state, const engine::World&, const ActionArgs& args) const {
    if (!args.empty()) return ActionQuery::No(ActionRefusal::BadArguments, "takes no arguments");
    if (!state.Record) return ActionQuery::No(ActionRefusal::NotReady, "no game record");
    return ActionQuery::Yes();
}

bool AddMoneyAction::Apply(GameState& state, engine::World&, const ActionArgs&, const ActionQuery&) {
    state.AddMoney(kAddedMoney);
    return true;
}
