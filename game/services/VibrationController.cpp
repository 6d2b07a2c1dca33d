#include "game/services/VibrationController.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/data/GameData.h"
#include "game/data/GameSession.h"

void VibrationController::awake() { Instance = this; }

void VibrationController::Haptic(engine::HapticType hapticType) {
    // Without a record there is no switch to honour; stay silent rather than guess. The switch and the
    // device are those of this component's own world, whichever world is current.
    engine::World& world = sceneObject().scene().world();
    const GameData* data = GameSession::RecordOf(world);
    if (!data || !data->Settings.Vibration) return;
    engine::HapticsBackend& haptics = world.platform().haptics();
    if (hapticType == engine::HapticType::None)
        haptics.vibrate();
    else
        haptics.play(hapticType);
}
