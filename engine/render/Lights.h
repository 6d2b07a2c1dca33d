#pragma once
// Lights of a scene: one directional light (its object's forward is the light's direction) and an ambient
// term with optional distance fog. The first active-and-enabled one of each kind lights the frame.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

// 0 none, 1 hard, 2 soft (filtered shadow map).
enum class ShadowType { None = 0, Hard = 1, Soft = 2 };

class DirectionalLight : public Behaviour<DirectionalLight> {
public:
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1.0f;
    ShadowType shadows = ShadowType::Hard;
    float shadowStrength = 0.6f;  // 0: shadows invisible, 1: shadowed areas get only ambient light
};

class AmbientLight : public Behaviour<AmbientLight> {
public:
    Color color{0.55f, 0.55f, 0.6f, 1};
    float intensity = 1.0f;
    bool fog = false;
    Color fogColor{0.8f, 0.85f, 0.9f, 1};
    float fogStart = 30.0f;  // distance from the camera, world units
    float fogEnd = 80.0f;
};

}  // namespace engine
