#pragma once
// An on/off switch. onValueChanged is raised only when the state actually changes.
#include "engine/core/Event.h"
#include "engine/ui/DerivedBehaviour.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public DerivedBehaviour<Toggle, Selectable> {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    // Flips the state when interactable and active-and-enabled; returns whether it flipped.
    bool click() override;

private:
    bool isOn_ = true;
};

}  // namespace engine
