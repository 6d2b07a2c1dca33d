/*
 * Eases the camera toward a goal built from the target, the offset and the zoom distance, then
 * sets its angles. The zoom methods only store a distance; the next step of SetOffsetAndAngle
 * moves the camera.
 */
#include "game/camera/CameraFollow.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"

namespace {

// Low bound first, then the high one: with the bounds crossed the high one wins.
float ClampLowThenHigh(float v, float low, float high) {
    if (v < low) v = low;
    if (v > high) v = high;
    return v;
}

}  // namespace

void CameraFollow::SetOffsetAndAngle() {
    _currentSpeed = Speed;
    engine::Transform& self = transform();
    if (const engine::Transform* target = Target.get()) {
        // The pull-back uses the view direction from before this step's turn.
        const engine::Vec3 goal = target->position() + PositionOffset - self.forward() * _zoomOutOffsetCurrent;
        const engine::Vec3 position = self.position();
        // Speed is not multiplied by time, so changing the physics step length changes how fast
        // the camera follows.
        self.setPosition(position + (goal - position) * std::clamp(_currentSpeed, 0.0f, 1.0f));
    } else {
        engine::Log::once(engine::LogLevel::Warning,
                          "CameraFollow on \"" + sceneObject().name() + "\": no Target; the camera only turns");
    }
    self.setLocalEulerAngles(Angles);
}

void CameraFollow::SetOffsetAndAngleFromEditor() {
    // The first pass still uses the old view direction, the later ones the new angles. At Speed
    // 0.1 about half a percent of the distance remains (0.9 to the power 50).
    for (int i = 0; i < 50; ++i) SetOffsetAndAngle();
}

void CameraFollow::SetCameraZoomMaxValue(float value) { _zoomMaxValue = value; }

void CameraFollow::SetCameraZoomMinValue(float value) {
    _zoomMinValue = value;
    // This comes to the largest value, so that one must be set first.
    _zoomOutOffsetCurrent = (_zoomMaxValue - value) + value;
    ZoomOutCurrentValue = 1;
}

void CameraFollow::Zoom(float value) {
    const float t = std::clamp(value, 0.0f, 1.0f);
    _zoomOutOffsetCurrent = _zoomMinValue + (_zoomMaxValue - _zoomMinValue) * t;
    ZoomOutCurrentValue = t;
}

void CameraFollow::ZoomPinch(float value) {
    const float t = std::clamp(value, 0.0f, 1.0f);
    // With limits 5 and 20, a fraction of 0.5 gives 10 here but 12.5 in Zoom, and 0.2 gives 4,
    // raised to 5.
    _zoomOutOffsetCurrent = ClampLowThenHigh(t * _zoomMaxValue, _zoomMinValue, _zoomMaxValue);
    ZoomOutCurrentValue = t;
    IsAtTheZoomOutMapView = value >= 1.0f;
}

void CameraFollow::ZoomOutToMapView() {
    _zoomOutOffsetCurrent = _zoomMaxValue;
    ZoomOutCurrentValue = 1;
    IsAtTheZoomOutMapView = true;
}
