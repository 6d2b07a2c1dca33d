#pragma once
// Lights of a scene: one directional light (its object's forward is the light's direction) and an ambient
// term with optional distance fog. The first one of each kind to be enabled (and still active and
// enabled) lights the frame.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/RenderRegistration.h"

namespace engine {

// 0 none, 1 hard, 2 soft (filtered shadow map).
enum class ShadowType { None = 0, Hard = 1, Soft = 2 };

class DirectionalLight : public Behaviour<DirectionalLight> {
public:
    DirectionalLight() = default;
    DirectionalLight(const DirectionalLight&) = default;
    ~DirectionalLight() override;

    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1.0f;
    ShadowType shadows = ShadowType::Hard;
    float shadowStrength = 0.6f;  // 0: shadows invisible, 1: shadowed areas get only ambient light

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class RenderSystem;
    RenderRegistration registration_;
};

class AmbientLight : public Behaviour<AmbientLight> {
public:
    AmbientLight() = default;
    AmbientLight(const AmbientLight&) = default;
    ~AmbientLight() override;

    Color color{0.55f, 0.55f, 0.6f, 1};
    float intensity = 1.0f;
    bool fog = false;
    Color fogColor{0.8f, 0.85f, 0.9f, 1};
    float fogStart = 30.0f;  // distance from the camera, world units
    float fogEnd = 80.0f;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class RenderSystem;
    RenderRegistration registration_;
};

}  // namespace engine
