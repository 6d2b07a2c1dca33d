#pragma once
// One step of a finger panning the camera while playing: "began", "moved" or "ended" at a screen point
// (pixels, origin bottom-left, as the pointer reports it), handed to the camera manager. A drag is a
// began, any number of moves and an ended.
#include "game/actions/PlayerAction.h"

class CameraDragAction : public PlayerAction {
public:
    static constexpr const char* kName = "camera-drag";
    const char* Name() const override { return kName; }
    const char* Usage() const override { return "began|moved|ended X Y"; }
    ActionQuery Query(const ActionArgs& args) const override;
    bool Apply(const ActionArgs& args) override;
};
