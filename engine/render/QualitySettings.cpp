#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {

QualitySettings::QualitySettings() {
    // The restaurant's camera sees its floor from about 29 to 43 m away: the normal level draws the far
    // quarter (the back of the kitchen) coarser, the low ones the far half.
    assets_[0] = {0.5f, 512, 0, 34.0f};
    assets_[1] = {0.6f, 1024, 0, 34.0f};
    assets_[2] = {0.8f, 2048, 2, 38.0f};
    assets_[3] = {1.0f, 4096, 4, 0.0f};
}

void QualitySettings::setQualityLevel(int level) { level_ = std::clamp(level, 0, kLevelCount - 1); }

void QualitySettings::setAdaptiveResolution(bool on) {
    adaptive_ = on;
    if (!on) dynamicScale_ = -1;
}

float QualitySettings::renderScale() const {
    const float own = currentPipeline().renderScale;
    return adaptive_ && dynamicScale_ > 0 ? std::min(own, dynamicScale_) : own;
}

RenderPipelineAsset& QualitySettings::pipelineAsset(int level) {
    return assets_[static_cast<std::size_t>(std::clamp(level, 0, kLevelCount - 1))];
}

const RenderPipelineAsset& QualitySettings::pipelineAsset(int level) const {
    return assets_[static_cast<std::size_t>(std::clamp(level, 0, kLevelCount - 1))];
}

}  // namespace engine
