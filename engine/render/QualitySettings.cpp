#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {

QualitySettings::QualitySettings() {
    assets_[0] = {0.5f, 512, 0};
    assets_[1] = {0.6f, 1024, 0};
    assets_[2] = {0.8f, 2048, 2};
    assets_[3] = {1.0f, 4096, 4};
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
