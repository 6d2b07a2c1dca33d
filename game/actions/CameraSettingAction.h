#pragma once
// The tuning panel's camera page as a player action: "camera-setting position AXIS VALUE" and
// "camera-setting rotation AXIS VALUE" (AXIS x, y or z) set one component of the camera's position offset
// or angles (the free rig's record values and its camera, or the target rig's camera state), and
// "camera-setting reset" puts them back to their defaults (CameraOffsets).
#include "game/data/ActionWords.h"
#include "game/data/PlayerAction.h"

class CameraSettingAction : public PlayerAction {
public:
    static constexpr const char* kName = ActionWords::kCameraSetting;
    const char* Name() const override { return kName; }
    const char* Usage() const override { return "position|rotation x|y|z VALUE, or reset"; }
    ActionQuery Query(const GameState& state, const engine::World& world, const ActionArgs& args) const override;
    bool Apply(GameState& state, engine::World& world, const ActionArgs& args, const ActionQuery& answer) override;
};
