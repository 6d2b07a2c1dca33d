#pragma once
// A scripted owner for unattended runs: every half second it looks at the HUD's upgrade buttons and buys
// the cheapest useful upgrade (its button shown and pressable, not at its maximum, its upgrade possible)
// as soon as the balance covers it, through the upgrade's player action, as the button would. Its
// purchases therefore follow the buttons' own price rules. It buys as its habit says (PlayerHabit: only
// some kinds, or nothing for a while after the tutorial), collects what time away earned, goes on from a
// completed level (Next) and starts play again in the next level's main menu. It also prints when the
// milestones of the balance targets were reached.
#include <string>

#include "content/common/PlayerHabit.h"
#include "engine/core/Component.h"

class UpgradeButtonBase;

namespace engine {
class World;
}

namespace content {

class AutoOwner : public engine::Behaviour<AutoOwner> {
public:
    static constexpr float kLookInterval = 0.5f;

    void update() override;

    // The cheapest useful button of the HUD registry (null when none is), with its object name and the
    // action that buys its upgrade.
    struct Choice {
        UpgradeButtonBase* button = nullptr;
        std::string name;
        const char* kind = "";
        const char* action = "";
    };
    static Choice Cheapest();
    // The same among the kinds `habit` buys.
    static Choice Cheapest(const PlayerHabit& habit);

private:
    void bought(const char* kind);
    // Whether the habit holds off buying now (the neglect after the tutorial).
    bool holdingOff(engine::World& world) const;

    float sinceLook_ = 0;
    bool sawComplete_ = false;
    int bought_ = 0;
};

}  // namespace content
