#include "content/ui/TutorialBuilder.h"

#include <string>

#include "content/ui/UiBuilder.h"
#include "content/ui/UiIcons.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/economy/TutManager.h"
#include "game/flow/MyUiManager.h"

namespace content {

namespace {

void bindStep(engine::Ref<engine::Button>& button, TutManager& tutorial, int step, const char* name) {
    engine::Button* b = button.get();
    if (!b) {
        engine::Log::warning(std::string("Tutorial: the HUD registry has no ") + name + "; step " +
                             std::to_string(step) + " can only be skipped");
        return;
    }
    const engine::Ref<TutManager> ref(tutorial);
    b->onClick.add(
        [ref, step] {
            if (TutManager* t = ref.get()) t->CompleteTut(step);
        },
        &tutorial);
}

}  // namespace

TutManager& BuildTutorial(engine::World& world, engine::Transform& parent, MyUiManager& registry) {
    // The arrow itself only carries the layout; its child is the image that bobs. Neither takes taps.
    engine::Image& frame = MakeImage(parent, kTutorialArrowName, {0.5f, 0}, {120, 140}, {0, 0}, {0, 0, 0, 0});
    frame.raycastTarget = false;
    engine::Image& image = MakeImage(frame.transform(), std::string(kTutorialArrowName) + "Image", {0.5f, 0.5f},
                                     {120, 140}, {0, 0}, {1, 1, 1, 1}, kIconArrowDown);
    image.preserveAspect = true;
    image.raycastTarget = false;
    frame.sceneObject().setActive(false);

    auto& tutorial = world.createObject("TutManager").addComponent<TutManager>();
    tutorial.arrow = &frame.sceneObject();
    bindStep(registry.addButton, tutorial, 1, "addButton");
    bindStep(registry.kitchenButton, tutorial, 2, "kitchenButton");
    bindStep(registry.mergerButton, tutorial, 3, "mergerButton");
    bindStep(registry.restarauntButton, tutorial, 4, "restarauntButton");
    return tutorial;
}

}  // namespace content
