#pragma once
// How the widget kit draws an element's Image: rounded corners, a drop shadow, an outline, the locked
// look (a padlock over a dimmed button), the done look (a lightened button with a gold ring and a check
// badge), a thin progress bar along the top edge, a lit ring, and filled bars drawn in segments. An Image
// without a UiLook is drawn as a plain rectangle. Sizes are reference units (scaled like the layout).
#include <string>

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
    // Shown as done (an upgrade at its top level): lightened, with a gold ring and a check badge, never
    // greyed or padlocked, whatever the button's interactable state. Wins over `locked`.
    bool done = false;
    // A thin bar along the top edge filled from the left to this fraction (how close the balance is to
    // a price); below 0: none.
    float progress = -1;
    Color progressColor{1.0f, 0.84f, 0.3f, 1};
    // A bright ring around the element (a control that is running, as the speed-up while it lasts).
    bool lit = false;
    Color litColor{1.0f, 0.9f, 0.35f, 1};
    // A shape sprite (UiPainter::setShapeSprite) drawn over the element's face, centred, as large as
    // fits inside it less `iconInset` on every side, in `iconColor`: a round button's icon, with no object
    // of its own. Empty: none.
    std::string icon;
    Color iconColor{1, 1, 1, 1};
    float iconInset = 20;
    // A filled image drawn as this many blocks with gaps (2 or more; 0: one bar), so how much is left
    // reads from the shape as well as the colour; the last block blinks once the fill is below a
    // quarter.
    int segments = 0;
    // A filled image whose colour follows its fill amount, from fillEmpty through fillHalf to fillFull
    // (a patience bar turning from green to red); the image's own colour is then unused.
    bool tintByFill = false;
    Color fillEmpty{0.9f, 0.2f, 0.2f, 1};
    Color fillHalf{1.0f, 0.75f, 0.15f, 1};
    Color fillFull{0.3f, 0.8f, 0.3f, 1};

    Color fillColor(float fill) const { return fillColor(fill, fillEmpty, fillHalf, fillFull); }
    // From `empty` at 0 through `half` at 0.5 to `full` at 1.
    static Color fillColor(float fill, Color empty, Color half, Color full);
};

}  // namespace engine
