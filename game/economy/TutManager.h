#pragma once
// Guides a first-time player through four upgrades with a bobbing arrow: buy a chef, upgrade the kitchen,
// merge chefs, upgrade the restaurant. Each step points the arrow at its button while the player can
// afford that upgrade and hides it otherwise; a step is done when its upgrade is bought: it listens to the
// player actions, and each of the four upgrades done marks its step (CompleteTut with the step number),
// whether it came from its button, a script or the scripted owner. After the fourth step the tutorial
// switches itself off for good. All progress lives in the game record, so it survives restarts.
//
// The arrow sits in the same parent as the upgrade buttons; pointing puts it 300 units above a button
// (same anchors, position plus 300 up). Its first child is the part that bobs.
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

class TutManager : public engine::Behaviour<TutManager> {
public:
    static constexpr float kArrowHeight = 300;
    static constexpr float kBobDistance = -100;
    static constexpr float kBobSeconds = 1;

    engine::Ref<engine::SceneObject> arrow;

    // Starts the endless bob of the arrow's first child while the tutorial runs.
    void awake() override;
    void start() override;
    void onDestroy() override;
    void update() override;
    void lateUpdate() override { FollowPointedButton(); }
    void remapRefs(const engine::CloneMap& map) override { map.remap(arrow); }

    // Marks step `value` (1 to 4) done; the current step also advances and hides the arrow.
    void CompleteTut(int value);
    // The step an upgrade action marks (1 add chef, 2 kitchen, 3 merge, 4 restaurant); 0 for any other.
    static int StepOfAction(const std::string& action);

private:
    void PointAt(const engine::Ref<engine::Button>& button);
    void HideArrow();
    // The HUD moved its buttons (another screen shape or UI scale): the arrow follows the one it points at.
    void FollowPointedButton();
    engine::Ref<engine::Button> pointedAt_;

    int actionListener_ = 0;
    // Kept from the original layout of the component; no step reads them.
    bool tut1done = false;
    bool tut2done = false;
    bool tut3done = false;
    bool tut4done = false;
};
