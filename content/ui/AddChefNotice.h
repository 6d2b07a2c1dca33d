#pragma once
// Says why the add-chef button is gone when the chef manager hides it because enough starter chefs
// already wait for a stove: a card in the button's place, "3 chefs wait for a stove", and what to do
// about it. It follows the button's place as the HUD lays itself out, and goes as soon as the button
// comes back.
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ChefManager;

namespace content {

class AddChefNotice : public engine::Behaviour<AddChefNotice> {
public:
    engine::Ref<engine::Button> addButton;
    engine::Ref<ChefManager> chefs;
    engine::Ref<engine::SceneObject> card;
    engine::Ref<engine::Text> text;

    // Starter chefs (level 1) without a stove now.
    int idleStarters() const;

    void lateUpdate() override;
    void remapRefs(const engine::CloneMap& map) override;
};

}  // namespace content
