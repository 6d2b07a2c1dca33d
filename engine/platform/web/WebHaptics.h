#pragma once
// Haptics in a browser: navigator.vibrate where the device has it (phones; desktops ignore it), a short
// pattern for each named feel. The game's vibration switch is checked before it is called.
#include "engine/platform/Haptics.h"

namespace engine {

class WebHaptics : public HapticsBackend {
public:
    void play(HapticType type) override;
    void vibrate() override;
    int played() const { return played_; }

private:
    int played_ = 0;
};

}  // namespace engine
