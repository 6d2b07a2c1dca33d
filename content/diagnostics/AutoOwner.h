#pragma once
// A scripted owner for unattended runs: every half second it picks the cheapest useful upgrade and buys
// it as soon as the balance covers it, through the upgrade actions and the price rules of the HUD's
// upgrade buttons. It also prints when the milestones of the balance targets were reached.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UpgradeSystem;

namespace content {

class AutoOwner : public engine::Behaviour<AutoOwner> {
public:
    engine::Ref<UpgradeSystem> upgradeSystem;
    int stoveCount = 6;
    int tableCount = 12;

    void update() override;
    void remapRefs(const engine::CloneMap& map) override;

private:
    enum class Kind { Chef, Merge, Kitchen, Restaurant, Income };
    bool useful(Kind kind) const;
    float& price(Kind kind) const;
    float growth(Kind kind) const;
    void buy(Kind kind);
    static const char* name(Kind kind);

    float sinceLook_ = 0;
    int bought_ = 0;
};

}  // namespace content
