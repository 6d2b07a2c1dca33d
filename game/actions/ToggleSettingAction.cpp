/*
 * Switches one bool of the record's settings, chosen by the member pointer given at construction,
 * so one class can serve several settings.
 */
#include "game/actions/ToggleSettingAction.h"

#include "game/data/GlobalVariables.h"

ActionQuery ToggleSettingAction::Query(const ActionArgs& args) const {
    if (args.size() > 1 || (args.size() == 1 && args[0] != "on" && args[0] != "off"))
        return ActionQuery::No(ActionRefusal::BadArguments, "takes nothing, 'on' or 'off'");
    if (!GlobalVariables::GameData) return ActionQuery::No(ActionRefusal::NotReady, "no game record");
    return ActionQuery::Yes();
}

bool ToggleSettingAction::Apply(const ActionArgs& args) {
    const auto& data = GlobalVariables::GameData;
    if (!data) return false;
    bool& setting = data->Settings.*field_;
    // With "off" the comparison yields false; the query has already refused other words.
    setting = args.empty() ? !setting : args[0] == "on";
    return true;
}
