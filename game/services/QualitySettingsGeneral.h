#pragma once
// Holds the parameters of the four device tiers (copied from a fresh RemoteConfig record) and applies
// them: the engine's quality level, the render scale of the quality levels' pipeline assets, the shadow
// type of the scene's directional light and the target frame rate. Until QualitySettingsAndroid has
// classified the device it runs with the normal tier's quality level and shadows.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Lights.h"
#include "engine/render/QualitySettings.h"

class QualitySettingsGeneral : public engine::Behaviour<QualitySettingsGeneral> {
public:
    enum class DeviceCapabilities { VERY_LOW = 0, LOW = 1, NORMAL = 2, HIGH = 3 };

    // The thresholds used when the authored ones are short or do not parse.
    static constexpr const char* kDefaultRamValues = "7.3/5.3/3.6";

    static inline engine::Ref<QualitySettingsGeneral> Instance;

    engine::Ref<engine::DirectionalLight> directionalLight;
    // The pipeline assets of quality levels 0, 1, 2 and 3 (and above); the engine's own, set by the scene.
    engine::RenderPipelineAsset* VeryLowRenderPipelineAsset = nullptr;
    engine::RenderPipelineAsset* LowRenderPipelineAsset = nullptr;
    engine::RenderPipelineAsset* MediumRenderPipelineAsset = nullptr;
    engine::RenderPipelineAsset* HighRenderPipelineAsset = nullptr;
    bool QualityManagerAvailable = true;
    DeviceCapabilities CurrentDeviceCapability = DeviceCapabilities::VERY_LOW;

    void awake() override;
    void start() override;

    void SetShadowsForVeryLowEnd();
    void SetShadowsForLowEnd();
    void SetShadowForNormalLevel();
    void SetShadowForHighEnd();

    void SetQualityIndexForVeryLowEnd();
    void SetQualityIndexForLowEnd();
    void SetQualityIndexForNormalLevel();
    void SetQualityIndexForHighEnd();
    // Applies the quality level chosen last.
    void SetQualityIndex();

    // Puts the current tier's render scale into the pipeline asset of the current quality level.
    void SetRenderScale();
    void SetRenderScaleForVeryLowEnd();
    void SetRenderScaleForLowEnd();
    void SetRenderScaleForNormalLevel();
    void SetRenderScaleForHighEnd();

    // GlobalVariables::RemoteConfig := a fresh record with its defaults.
    void EnableQualityManager();

    const std::string& AndroidRamValues() const { return _androidRamValues; }
    void AndroidRamValues(std::string value) { _androidRamValues = std::move(value); }

    // Sets everything a tier decides, in the classification's order: the target frame rate (60 for the
    // high tier, otherwise 30), CurrentDeviceCapability, the quality level, the render scale, the shadows.
    void ApplyTier(DeviceCapabilities tier);

    // What was applied last (the state dump, the summary, tests).
    int qualityIndex() const { return _qualityIndex; }
    bool isShadowsOn() const { return _isShadowsOn; }
    float currentRenderScaleValue() const { return _currentRenderScaleValue; }

    static const char* ToString(DeviceCapabilities tier);

private:
    void copyFromRecord();
    void setShadowType(int type);
    void applyQualityIndex(int index);
    void setTargetFrameRate(int fps);
    void setAssetScale(engine::RenderPipelineAsset* asset);

    int _qualityIndex = 0;
    bool _isShadowsOn = false;
    int _toggleShadowForAll = 0;
    int _toggleShadowForVeryLowEnd = 0;
    int _toggleShadowForLowEnd = 0;
    int _toggleShadowForNormalLevel = 0;
    int _toggleShadowForHighEnd = 0;
    int _qualityIndexForVeryLowEnd = 0;
    int _qualityIndexForLowEnd = 1;
    int _qualityIndexForNormalLevel = 2;
    int _qualityIndexForHighEnd = 3;
    std::string _androidRamValues;
    float _renderScaleForVeryLowEnd = 0.3f;
    float _renderScaleForLowEnd = 0.5f;
    float _renderScaleForNormalLevel = 0.8f;
    float _renderScaleForHighEnd = 1.0f;
    float _currentRenderScaleValue = 0;
    bool _isIOS = false;  // nothing sets it: the Android set applies
};
