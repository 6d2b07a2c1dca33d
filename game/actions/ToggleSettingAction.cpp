/*
 * Flips or sets one bool of the record's settings, chosen by the member pointer given at
 * construction; Query must have found a record, because Apply dereferences it unchecked.
 */
#include "game/actions/ToggleSettingAction.h"

#include "game/data/GameState.h"

ActionQuery ToggleSettingAction::Query(const GameState& state, const engine::World&, const ActionArgs& args) const {
    if (args.size() > 1 || (args.size() == 1 && args[0] != "on" && args[0] != "off"))
        return ActionQuery::No(ActionRefusal::BadArguments, "takes nothing, 'on' or 'off'");
    if (!state.Record) return ActionQuery::No(ActionRefusal::NotReady, "no game record");
    return ActionQuery::Yes();
}

bool ToggleSettingAction::Apply(GameState& state, engine::World&, const ActionArgs& args, const ActionQuery&) {
    bool& setting = state.Record->Settings.*field_;
    // Query has left only "on" or "off" as an argument, so comparing with "on" settles both.
    setting = args.empty() ? !setting : args[0] == "on";
    return true;
}
