#pragma once
// A scripted owner for unattended runs: every half second it looks at the HUD's upgrade buttons and
// presses the cheapest useful one (shown, not at its maximum, its upgrade possible) as soon as the
// balance covers it, by name through the UI, as a script would. Its purchases therefore follow the
// buttons' own price rules. It also prints when the milestones of the balance targets were reached.
#include <string>

#include "engine/core/Component.h"

class UpgradeButtonBase;

namespace content {

class AutoOwner : public engine::Behaviour<AutoOwner> {
public:
    static constexpr float kLookInterval = 0.5f;

    void update() override;

    // The cheapest useful button of the HUD registry (null when none is), with the object name it is
    // pressed by.
    struct Choice {
        UpgradeButtonBase* button = nullptr;
        std::string name;
        const char* kind = "";
    };
    static Choice Cheapest();

private:
    void bought(const char* kind);

    float sinceLook_ = 0;
    int bought_ = 0;
};

}  // namespace content
