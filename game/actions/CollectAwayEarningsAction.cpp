/*
 * Moves the amount owed from the record into the balance; Query refuses unless a record exists and
 * owes more than zero, and Apply reads the record unchecked on the strength of that.
 */
#include "game/actions/CollectAwayEarningsAction.h"

#include "game/data/GameState.h"
#include "game/data/SaveLoadController.h"

ActionQuery CollectAwayEarningsAction::Query(const GameState& state, const engine::World&, const ActionArgs& args) const {
    if (!args.empty()) return ActionQuery::No(ActionRefusal::BadArguments, "takes no arguments");
    if (!state.Record) return ActionQuery::No(ActionRefusal::NotReady, "no game record");
    if (state.Record->awayOwed <= 0) return ActionQuery::No(ActionRefusal::NothingLeft, "nothing is owed");
    return ActionQuery::Yes();
}

bool CollectAwayEarningsAction::Apply(GameState& state, engine::World&, const ActionArgs&, const ActionQuery&) {
    state.AddMoney(state.Record->awayOwed);
    // Cleared after the payment that reads it; with 500 paid out, the next Query sees 0 and
    // answers NothingLeft.
    state.Record->awayOwed = 0;
    // Like a purchase: saved soon, so a crash cannot pay it twice.
    SaveLoadController::PurchaseMade();
    return true;
}
