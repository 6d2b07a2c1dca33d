#pragma once
// Starts play from the main menu (what the first tap there does): requests PLAYING. Refused outside the
// main menu and while the quit question is open (a tap then answers the question).
#include "game/actions/PlayerAction.h"

class StartPlayAction : public PlayerAction {
public:
    static constexpr const char* kName = "start-play";
    const char* Name() const override { return kName; }
    ActionQuery Query(const ActionArgs& args) const override;
    bool Apply(const ActionArgs& args) override;
};
