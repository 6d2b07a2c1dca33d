/*
 * Switches a button between its two looks and tells the subclass which state was chosen.
 */
#include "game/tools/ToggleButtonBase.h"

void ToggleButtonBase::Toggle() {
    if (isOn)
        Off();
    else
        On();
    // Flipped last, so the subclass's hook still sees the old isOn.
    isOn = !isOn;
}

void ToggleButtonBase::On() {
    if (engine::Image* body = image.get()) body->color = OnColor;
    if (engine::Text* label = _text.get()) label->setText("ON");
    OnOnSelected();
}

void ToggleButtonBase::Off() {
    if (engine::Image* body = image.get()) body->color = OffColor;
    if (engine::Text* label = _text.get()) label->setText("OFF");
    OnOffSelected();
}

void ToggleButtonBase::ShowStored(bool stored) {
    // Set to the opposite because Toggle flips it: for a stored true, isOn becomes false, Toggle
    // runs On() and isOn ends true.
    isOn = !stored;
    Toggle();
}

void ToggleButtonBase::remapRefs(const engine::CloneMap& map) {
    map.remap(image);
    map.remap(_text);
}
