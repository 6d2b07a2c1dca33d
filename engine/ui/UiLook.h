#pragma once
// How the widget kit draws an element's Image: rounded corners, a drop shadow, an outline, and the
// locked look (a padlock over a dimmed button). An Image without a UiLook is drawn as a plain rectangle.
// Sizes are reference units (scaled like the layout).
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class UiLook : public Behaviour<UiLook> {
public:
    float cornerRadius = 0;
    bool shadow = false;
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 0};
    // Shown as locked: dimmed with a padlock, whatever the button's interactable state.
    bool locked = false;
    // A filled image whose colour follows its fill amount, from fillEmpty through fillHalf to fillFull
    // (a patience bar turning from green to red); the image's own colour is then unused.
    bool tintByFill = false;
    Color fillEmpty{0.9f, 0.2f, 0.2f, 1};
    Color fillHalf{1.0f, 0.75f, 0.15f, 1};
    Color fillFull{0.3f, 0.8f, 0.3f, 1};

    Color fillColor(float fill) const;
};

}  // namespace engine
