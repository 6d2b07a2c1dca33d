#pragma once
// The one way the game plays haptic feedback; silent while the player has switched vibration off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Haptics.h"

class VibrationController : public engine::Behaviour<VibrationController> {
public:
    // The controller of the running scene; reads as none once it is destroyed.
    static inline engine::Ref<VibrationController> Instance;

    void awake() override;

    // Plays one haptic of `hapticType`; the no-haptic type gives the plain device vibration. The setting
    // is read on every call, so switching it takes effect at once.
    void Haptic(engine::HapticType hapticType);
};
