#pragma once
// The free rig's camera. Every physics step it eases toward its target plus an offset, pulled back along
// its view direction by the zoom distance, and takes its fixed viewing angles. The zoom operations set that
// distance between a smallest and a largest value (the map view).
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

class CameraFollow : public engine::Behaviour<CameraFollow> {
public:
    engine::Ref<engine::Transform> Target;
    engine::Vec3 PositionOffset{0, 0, 0};  // world offset from the target
    float ZoomOutCurrentValue = 0;         // current zoom as a fraction 0..1
    bool IsAtTheZoomOutMapView = false;
    engine::Vec3 Angles{0, 0, 0};  // local Euler angles, degrees
    float Speed = 0;               // share of the way to the goal covered per physics step

    void fixedUpdate() override { SetOffsetAndAngle(); }
    void remapRefs(const engine::CloneMap& map) override { map.remap(Target); }

    void SetOffsetAndAngle();
    // Settles the camera on its goal at once (fifty steps in a row).
    void SetOffsetAndAngleFromEditor();

    void SetCameraZoomMaxValue(float value);
    // Also zooms fully out, so a level starts at its map view.
    void SetCameraZoomMinValue(float value);
    // The fraction mapped onto the range between the two limits.
    void Zoom(float value);
    // The fraction of the largest distance, kept within the limits.
    void ZoomPinch(float value);
    void ZoomOutToMapView();

    float ZoomOutOffsetCurrent() const { return _zoomOutOffsetCurrent; }
    float ZoomMinValue() const { return _zoomMinValue; }
    float ZoomMaxValue() const { return _zoomMaxValue; }

private:
    float _zoomMinValue = 0;
    float _zoomOutOffsetCurrent = 0;
    float _zoomMaxValue = 20;
    float _currentSpeed = 0;
};
