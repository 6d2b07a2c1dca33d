#include "content/ui/TutorialBuilder.h"

#include <string>

#include "content/ui/UiBuilder.h"
#include "content/ui/UiIcons.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/economy/TutManager.h"

namespace content {

TutManager& BuildTutorial(engine::World& world, engine::Transform& parent) {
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
    return tutorial;
}

}  // namespace content
