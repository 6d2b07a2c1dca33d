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
    // The arrow stands 300 above a button's foot and bobs 100 down; raised by 60 inside its frame, its
    // tip stops just above the top of the 250-high upgrade buttons instead of covering their level label.
    engine::Image& image = MakeImage(frame.transform(), std::string(kTutorialArrowName) + "Image", {0.5f, 0.5f},
                                     {120, 140}, {0, 60}, {1, 1, 1, 1}, kIconArrowDown);
    image.preserveAspect = true;
    image.raycastTarget = false;
    frame.sceneObject().setActive(false);

    auto& tutorial = world.createObject("TutManager").addComponent<TutManager>();
    tutorial.arrow = &frame.sceneObject();
    return tutorial;
}

}  // namespace content
