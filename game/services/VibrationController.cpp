#include "game/services/VibrationController.h"

#include "game/data/GlobalVariables.h"

void VibrationController::awake() { Instance = this; }

void VibrationController::Haptic(engine::HapticType hapticType) {
    // Without a record there is no switch to honour; stay silent rather than guess.
    const auto& data = GlobalVariables::GameData;
    if (!data || !data->Settings.Vibration) return;
    if (hapticType == engine::HapticType::None)
        engine::Haptics::vibrate();
    else
        engine::Haptics::play(hapticType);
}
