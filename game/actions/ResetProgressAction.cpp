/*
 * Puts the camera, the save and the scene back to their starting point, in that order, and refuses
 * when arguments are given or no save controller exists.
 */
#include "game/actions/ResetProgressAction.h"

#include "engine/core/World.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraOffsets.h"
#include "game/data/GameState.h"
#include "game/data/SaveLoadController.h"

ActionQuery ResetProgressAction::Query(const GameState&, const engine::World&, const ActionArgs& args) const {
    if (!args.empty()) return ActionQuery::No(ActionRefusal::BadArguments, "takes no arguments");
    if (!SaveLoadController::Instance) return ActionQuery::No(ActionRefusal::NotReady, "no save controller in the scene");
    return ActionQuery::Yes();
}

bool ResetProgressAction::Apply(GameState& state, engine::World& world, const ActionArgs&, const ActionQuery&) {
    SaveLoadController* save = SaveLoadController::Instance.get();
    // Comes before any change, so a false return leaves the camera and the record as they were.
    if (!save) return false;
    CameraOffsets camera = CameraOffsets::Of(CameraManager::Instance.get());
    // The target rig's camera state outlives the scene: it goes back to its defaults too.
    camera.Reset(state.Record.get());
    save->ResetAllProgress();
    // Must follow the save's reset and fetches the record again, because the pointer used for the
    // camera's reset may no longer be the current record.
    camera.ApplySaved(state.Record.get());
    world.loadScene(kBootScene);
    return true;
}
