/*
 * Resets the camera page, then the record, then reapplies the camera values and loads the boot
 * scene. The page is optional and skipped when it cannot be found, while a save controller is
 * required.
 */
#include "game/actions/ResetProgressAction.h"

#include "engine/core/World.h"
#include "game/data/SaveLoadController.h"
#include "game/tools/CameraSettings.h"
#include "game/tools/SettingsPanelController.h"

ActionQuery ResetProgressAction::Query(const ActionArgs& args) const {
    if (!args.empty()) return ActionQuery::No(ActionRefusal::BadArguments, "takes no arguments");
    if (!SaveLoadController::Instance) return ActionQuery::No(ActionRefusal::NotReady, "no save controller in the scene");
    return ActionQuery::Yes();
}

bool ResetProgressAction::Apply(const ActionArgs&) {
    SaveLoadController* save = SaveLoadController::Instance.get();
    if (!save) return false;
    engine::World& world = engine::World::current();
    // The camera page belongs to the tuning panel, which may be closed (and so inactive).
    CameraSettings* camera = nullptr;
    if (const auto* panel = world.findObjectOfType<SettingsPanelController>(true)) camera = panel->CameraSettings.get();
    if (camera) camera->ResetCameraSettings();
    save->ResetAllProgress();
    if (camera) camera->SetCameraValues();
    // Loading comes after the last use of the camera page, which belongs to the scene being left.
    world.loadScene(kBootScene);
    return true;
}
