#pragma once
// An on/off button for a stored switch: the body is tinted with the state's colour and the label reads
// ON or OFF. A press of the button calls Toggle (bound by the page). Subclasses store the state.
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ToggleButtonBase : public engine::Component {
public:
    bool isOn = true;
    engine::Color OnColor{0.3f, 0.8f, 0.35f, 1};
    engine::Color OffColor{0.8f, 0.3f, 0.3f, 1};
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> _text;

    // Off when on, on when off; then flips isOn.
    void Toggle();
    void On();
    void Off();

    void remapRefs(const engine::CloneMap& map) override;

protected:
    virtual void OnOnSelected() = 0;
    virtual void OnOffSelected() = 0;
    // Shows the stored switch and writes it back: isOn = !stored, then Toggle().
    void ShowStored(bool stored);
};
