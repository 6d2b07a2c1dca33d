#pragma once
// Lets the keyboard operate the controls of a panel while it is open. The panel enabled last holds the
// keys (a dialog over a screen takes them, and gives them back when it closes):
//   Tab, Down      the next control, in draw order (from the last back to the first)
//   Up             the previous control
//   Left, Right    a slider's value by a tenth of its range, a toggle off or on; on a button the
//                  previous or next control (a row of choices)
//   Return, Space  presses the focused button or flips the focused toggle
// Controls are the interactable buttons, toggles and sliders under the panel. The focus is drawn as a
// ring once a key was used (UiPainter), and scrolled into view inside a ScrollRect. Escape is the game's
// (it closes the panel through the panel's own handler).
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class KeyboardNavigation : public Behaviour<KeyboardNavigation> {
public:
    // Focused when the panel opens; none: its first control.
    Ref<Selectable> firstFocus;

    void onEnable() override;
    void onDisable() override;
    void remapRefs(const CloneMap& map) override { map.remap(firstFocus); }
};

}  // namespace engine
