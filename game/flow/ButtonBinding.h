#pragma once
// Binds a button's click to a handler method of a component, the way the scene wires its screens. The
// binding holds a weak reference: a click after the component is gone does nothing.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

template <class T>
engine::ListenerId BindButton(engine::Button& button, T& target, void (T::*handler)()) {
    engine::Ref<T> ref(target);
    return button.onClick.add(
        [ref, handler] {
            if (T* t = ref.get()) (t->*handler)();
        },
        &target);
}
