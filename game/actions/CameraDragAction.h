#pragma once
// One step of a finger panning the camera while playing: "began", "moved" or "ended" at a screen point
// (pixels, origin bottom-left, as the pointer reports it), handed to the camera manager. A drag is a
// began, any number of moves and an ended.
#include "game/data/ActionWords.h"
#include "game/data/PlayerAction.h"

class CameraDragAction : public PlayerAction {
public:
    static constexpr const char* kName = ActionWords::kCameraDrag;
    const char* Name() const override { return kName; }
    const char* Usage() const override { return "began|moved|ended X Y"; }
    ActionQuery Query(const GameState& state, const engine::World& world, const ActionArgs& args) const override;
    bool Apply(GameState& state, engine::World& world, const ActionArgs& args, const ActionQuery& answer) override;
};
