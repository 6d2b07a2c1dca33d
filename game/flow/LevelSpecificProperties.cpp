#include "game/flow/LevelSpecificProperties.h"

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraManager.h"

void LevelSpecificProperties::onEnable() {
    const CameraManager* cameras = CameraManager::Instance.get();
    if (!cameras || cameras->CameraType != CameraManager::CameraTypes::FREE_CAMERA) return;
    if (!Properties) {
        engine::Log::warning("LevelSpecificProperties: no properties asset on " + sceneObject().name());
        return;
    }
    _cameraFollow = engine::World::current().findObjectOfType<CameraFollow>();
    CameraFollow* follow = _cameraFollow.get();
    if (!follow) return;
    // The smallest value last: setting it also zooms fully out within the new range.
    follow->SetCameraZoomMaxValue(Properties->CameraZoomMaxValue);
    follow->SetCameraZoomMinValue(Properties->CameraZoomMinValue);
}
