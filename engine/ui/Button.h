#pragma once
// A push button: a click raises onClick.
#include "engine/core/Event.h"
#include "engine/ui/DerivedBehaviour.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public DerivedBehaviour<Button, Selectable> {
public:
    Event<> onClick;

    // Raises onClick when interactable and active-and-enabled; returns whether it fired.
    bool click() override;
};

}  // namespace engine
