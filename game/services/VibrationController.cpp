#include "game/services/VibrationController.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/data/GlobalVariables.h"

void VibrationController::awake() { Instance = this; }

void VibrationController::Haptic(engine::HapticType hapticType) {
    // Without a record there is no switch to honour; stay silent rather than guess.
    const auto& data = GlobalVariables::GameData;
    if (!data || !data->Settings.Vibration) return;
    engine::HapticsBackend& haptics = sceneObject().scene().world().platform().haptics();
    if (hapticType == engine::HapticType::None)
        haptics.vibrate();
    else
        haptics.play(hapticType);
}
