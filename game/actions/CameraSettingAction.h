#pragma once
// The tuning panel's camera page as a player action: "camera-setting position AXIS VALUE" and
// "camera-setting rotation AXIS VALUE" (AXIS x, y or z) set one component of the camera's position offset
// or angles (the free rig's record values and its camera, or the target rig's camera state), and
// "camera-setting reset" puts them back to their defaults and shows them on the page.
#include "game/actions/PlayerAction.h"

class CameraSettings;

class CameraSettingAction : public PlayerAction {
public:
    static constexpr const char* kName = "camera-setting";
    const char* Name() const override { return kName; }
    const char* Usage() const override { return "position|rotation x|y|z VALUE, or reset"; }
    ActionQuery Query(const ActionArgs& args) const override;
    bool Apply(const ActionArgs& args) override;

    static ActionArgs Words(bool rotation, int axis, float value);

private:
    // The camera page of the scene's tuning panel (which may be closed).
    static CameraSettings* Page();
};
