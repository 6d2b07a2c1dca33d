#pragma once
// The engine's rendering quality: four quality levels (0 to 3), each drawing through its render-pipeline
// asset (shadow-map size, anti-aliasing, render scale), and the target frame rate of the display loop.
// A world-wide subsystem: world.subsystem<QualitySettings>().
#include <array>

#include "engine/core/Subsystem.h"

namespace engine {

struct RenderPipelineAsset {
    float renderScale = 1.0f;  // render resolution over window resolution, 0.1 to 2
    int shadowMapSize = 2048;  // texels per side
    int msaaSamples = 0;       // 0 or 1: none
    // Beyond this distance from the camera (world units) a mesh with a far mesh (RenderAssets::setFarMesh)
    // is drawn with it; 0 or less: never.
    float farMeshDistance = 0;
};

class QualitySettings : public Subsystem {
public:
    static constexpr SubsystemPhase kPhase = SubsystemPhase::Services;
    static constexpr int kLevelCount = 4;

    QualitySettings();

    int qualityLevel() const { return level_; }
    // Clamped to 0..kLevelCount-1.
    void setQualityLevel(int level);

    RenderPipelineAsset& pipelineAsset(int level);
    const RenderPipelineAsset& pipelineAsset(int level) const;
    // The asset of the current level.
    const RenderPipelineAsset& currentPipeline() const { return pipelineAsset(level_); }

    // Frames per second the display loop aims at; 0 or less: as fast as the display allows (vsync).
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Dynamic resolution: on while the tier was picked for the device (the player's explicit quality
    // setting turns it off). The display loop then sets the scale it draws with, at most the tier's own.
    bool adaptiveResolution() const { return adaptive_; }
    void setAdaptiveResolution(bool on);
    // The scale frames are drawn with: the current pipeline's, or below it what the display loop set.
    float renderScale() const;
    // Below 0 (or off): the pipeline's own scale.
    void setDynamicRenderScale(float scale) { dynamicScale_ = scale; }
    float dynamicRenderScale() const { return dynamicScale_; }

private:
    std::array<RenderPipelineAsset, kLevelCount> assets_;
    int level_ = 2;
    int targetFrameRate_ = 60;
    bool adaptive_ = false;
    float dynamicScale_ = -1;
};

}  // namespace engine
