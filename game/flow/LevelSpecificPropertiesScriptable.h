#pragma once
// Per-level camera data: the free camera's zoom range while this level is placed.
class LevelSpecificPropertiesScriptable {
public:
    float CameraZoomMinValue = 0;
    float CameraZoomMaxValue = 20;
};
