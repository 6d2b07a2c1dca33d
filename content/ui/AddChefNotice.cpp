#include "content/ui/AddChefNotice.h"

#include <string>

#include "engine/ui/RectTransform.h"
#include "game/restaurant/Chef.h"
#include "game/restaurant/ChefManager.h"

namespace content {

int AddChefNotice::idleStarters() const {
    const ChefManager* manager = chefs.get();
    if (!manager) return 0;
    int idle = 0;
    for (const engine::Ref<Chef>& c : manager->chefsList)
        if (c && c->chefLevel == ChefManager::kMinChefLevel && !c->assignedStove) ++idle;
    return idle;
}

void AddChefNotice::lateUpdate() {
    engine::SceneObject* shown = card.get();
    const engine::Button* button = addButton.get();
    if (!shown || !button) return;
    // Only where the hiding is the waiting chefs' doing (not a menu that hides the whole HUD).
    const int idle = idleStarters();
    const bool explain = !button->sceneObject().activeSelf() && idle >= ChefManager::kMaxIdleStarterChefs;
    if (shown->activeSelf() != explain) shown->setActive(explain);
    if (!explain) return;
    if (engine::Text* t = text.get()) {
        const std::string line = std::to_string(idle) + " chefs wait for a stove: add a stove or merge them";
        if (t->text() != line) t->setText(line);
    }
    // In the button's own place, wherever the layout put it.
    auto* from = button->sceneObject().getComponent<engine::RectTransform>();
    auto* to = shown->getComponent<engine::RectTransform>();
    if (from && to) {
        to->anchorMin = from->anchorMin;
        to->anchorMax = from->anchorMax;
        to->pivot = from->pivot;
        to->anchoredPosition = from->anchoredPosition;
        to->sizeDelta = from->sizeDelta;
    }
}

// Here rather than in the header: remapping the chef manager's reference needs its whole class.
void AddChefNotice::remapRefs(const engine::CloneMap& map) {
    map.remap(addButton);
    map.remap(chefs);
    map.remap(card);
    map.remap(text);
}

}  // namespace content
