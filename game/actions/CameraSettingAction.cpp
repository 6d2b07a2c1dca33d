/*
 * Turns the words of a camera command into a change of the camera's offsets. Query accepts two
 * shapes of arguments and asks for a camera manager. Apply reads the same words again without
 * testing them, so it must run only after Query has said yes to them.
 */
#include "game/actions/CameraSettingAction.h"

#include <optional>

#include "game/camera/CameraManager.h"
#include "game/camera/CameraOffsets.h"
#include "game/data/GameState.h"

namespace {

// Gives the component index that the offset setters take; the match is exact, so "X" yields
// nullopt.
std::optional<int> AxisNamed(const std::string& word) {
    if (word == "x") return 0;
    if (word == "y") return 1;
    if (word == "z") return 2;
    return std::nullopt;
}

}  // namespace

ActionQuery CameraSettingAction::Query(const GameState&, const engine::World&, const ActionArgs& args) const {
    const bool reset = args.size() == 1 && args[0] == "reset";
    // The size is tested first, which keeps the indexing in bounds. "position y 1.5" passes,
    // "position w 1.5" fails at the axis.
    const bool set = args.size() == 3 && (args[0] == "position" || args[0] == "rotation") && AxisNamed(args[1]) &&
                     ActionWords::ParseNumber(args[2]);
    if (!reset && !set)
        return ActionQuery::No(ActionRefusal::BadArguments, "takes position|rotation x|y|z VALUE, or reset");
    if (!CameraManager::Instance) return ActionQuery::No(ActionRefusal::NotReady, "no camera manager in the scene");
    return ActionQuery::Yes();
}

bool CameraSettingAction::Apply(GameState& state, engine::World&, const ActionArgs& args, const ActionQuery&) {
    CameraOffsets offsets = CameraOffsets::Of(CameraManager::Instance.get());
    GameData* record = state.Record.get();
    if (args[0] == "reset") {
        offsets.Reset(record);
        return true;
    }
    // Both dereferences rely on Query: an empty optional here would be undefined behaviour.
    const int axis = *AxisNamed(args[1]);
    const float value = *ActionWords::ParseNumber(args[2]);
    if (args[0] == "rotation")
        offsets.SetRotation(record, axis, value);
    else
        offsets.SetPosition(record, axis, value);
    return true;
}
