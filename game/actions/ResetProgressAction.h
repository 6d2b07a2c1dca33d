#pragma once
// Resets all progress (the tuning panel's reset): the camera settings go back to their defaults, the save
// controller replaces the record with a fresh one (a save point) and deletes the preferences, the camera
// values are applied again and the game starts over from the boot scene.
#include "game/actions/PlayerAction.h"

class ResetProgressAction : public PlayerAction {
public:
    static constexpr const char* kName = "reset-progress";
    static constexpr int kBootScene = 0;
    const char* Name() const override { return kName; }
    ActionQuery Query(const ActionArgs& args) const override;
    bool Apply(const ActionArgs& args) override;
};
