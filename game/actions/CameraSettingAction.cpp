/*
 * Finds the camera page and either sets one component of its position or rotation or resets it.
 * Words builds arguments in the form Query accepts, and Query and Apply each look the page up
 * anew, so no pointer is held across scene loads.
 */
#include "game/actions/CameraSettingAction.h"

#include <optional>

#include "engine/core/World.h"
#include "game/actions/ActionWords.h"
#include "game/tools/CameraSettings.h"
#include "game/tools/SettingsPanelController.h"

namespace {

std::optional<int> AxisNamed(const std::string& word) {
    if (word == "x") return 0;
    if (word == "y") return 1;
    if (word == "z") return 2;
    return std::nullopt;
}

}  // namespace

// The page linked from the panel comes first; a search of the world is the fallback when there is
// no panel or its link is empty. Null means no current world or no page.
CameraSettings* CameraSettingAction::Page() {
    if (!engine::World::hasCurrent()) return nullptr;
    engine::World& world = engine::World::current();
    if (const auto* panel = world.findObjectOfType<SettingsPanelController>(true))
        if (CameraSettings* page = panel->CameraSettings.get()) return page;
    return world.findObjectOfType<CameraSettings>(true);
}

ActionArgs CameraSettingAction::Words(bool rotation, int axis, float value) {
    static const char* const kAxes[] = {"x", "y", "z"};
    // An axis outside 0 to 2 is written as "x", which keeps the index inside kAxes; Words(true, 1,
    // 30) gives rotation y 30.
    return {rotation ? "rotation" : "position", kAxes[axis < 0 || axis > 2 ? 0 : axis], ActionWords::Number(value)};
}

ActionQuery CameraSettingAction::Query(const ActionArgs& args) const {
    const bool reset = args.size() == 1 && args[0] == "reset";
    const bool set = args.size() == 3 && (args[0] == "position" || args[0] == "rotation") && AxisNamed(args[1]) &&
                     ActionWords::ParseNumber(args[2]);
    if (!reset && !set)
        return ActionQuery::No(ActionRefusal::BadArguments, "takes position|rotation x|y|z VALUE, or reset");
    if (!Page()) return ActionQuery::No(ActionRefusal::NotReady, "no camera page in the scene");
    return ActionQuery::Yes();
}

bool CameraSettingAction::Apply(const ActionArgs& args) {
    CameraSettings* page = Page();
    if (!page) return false;
    if (args[0] == "reset") {
        page->ResetCameraSettings();
        page->SetCameraValues();
        return true;
    }
    const int axis = *AxisNamed(args[1]);
    const float value = *ActionWords::ParseNumber(args[2]);
    if (args[0] == "rotation")
        page->SetRotation(axis, value);
    else
        page->SetPosition(axis, value);
    return true;
}
