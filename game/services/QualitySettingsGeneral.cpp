/*
 * Turns a device tier into engine settings, with one live component holding the parameters. awake
 * makes a new record and copies its numbers into the private fields; start puts the normal tier's
 * quality level and shadows in place and finds out whether the light casts shadows; ApplyTier then
 * replaces these with the tier's own values. ApplyTier belongs after start, because start resets
 * the quality level to the normal one and sets the flag that the tier shadow methods depend on.
 * The fields remember what was applied last.
 */
#include "game/services/QualitySettingsGeneral.h"

#include <memory>

#include "engine/io/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/data/GlobalVariables.h"
#include "game/services/RemoteConfig.h"

namespace {
engine::QualitySettings& engineQuality() { return engine::World::current().subsystem<engine::QualitySettings>(); }
}  // namespace

void QualitySettingsGeneral::awake() {
    // An unavailable manager returns before claiming Instance, so it neither makes a record nor
    // blocks another copy.
    if (!QualityManagerAvailable) return;
    if (!Instance) {
        Instance = this;
        // The record must exist before copyFromRecord, which dereferences it without a check.
        EnableQualityManager();
        copyFromRecord();
    } else {
        engine::World::current().destroy(sceneObject());
    }
    setTargetFrameRate(30);
    engine::Log::info("FrameRate_setted_30_awake");
}

void QualitySettingsGeneral::start() {
    // A second copy is on its way out (destroyed at the end of its first frame): it must not apply.
    if (!QualityManagerAvailable || Instance.get() != this) return;
    engine::Log::info("FrameRate_setted_30_start");
    setTargetFrameRate(30);
    // The mode for every device goes on first because the light is read back below: with the
    // record's 2 the flag becomes true and the normal tier's 1 replaces it. A value of 0, or no
    // light, leaves the flag false, and later tier shadow calls then do nothing.
    setShadowType(_toggleShadowForAll);
    engine::DirectionalLight* light = directionalLight.get();
    _isShadowsOn = light && light->shadows != engine::ShadowType::None;
    if (_isShadowsOn) SetShadowForNormalLevel();
    _qualityIndex = _qualityIndexForNormalLevel;
    SetQualityIndex();
}

void QualitySettingsGeneral::EnableQualityManager() { GlobalVariables::RemoteConfig = std::make_shared<RemoteConfig>(); }

// Overwrites the header's initial values: the very-low render scale, for example, goes from 0.3 to
// the record's 0.5. These are copies, so a later change to the record has no effect here.
void QualitySettingsGeneral::copyFromRecord() {
    const RemoteConfig& r = *GlobalVariables::RemoteConfig;
    if (!_isIOS) {
        _toggleShadowForAll = r.ToggleShadowForAll;
        _toggleShadowForVeryLowEnd = r.ToggleShadowForVeryLowEnd;
        _toggleShadowForLowEnd = r.ToggleShadowForLowEnd;
        _toggleShadowForNormalLevel = r.ToggleShadowForNormalLevel;
        _toggleShadowForHighEnd = r.ToggleShadowForHighEnd;
        _qualityIndexForVeryLowEnd = r.QualityIndexForVeryLowEnd;
        _qualityIndexForLowEnd = r.QualityIndexForLowEnd;
        _qualityIndexForNormalLevel = r.QualityIndexForNormalLevel;
        _qualityIndexForHighEnd = r.QualityIndexForHighEnd;
        _androidRamValues = r.AndroidRamValues;
        _renderScaleForVeryLowEnd = r.RenderScaleForVeryLowEnd;
        _renderScaleForLowEnd = r.RenderScaleForLowEnd;
        _renderScaleForNormalLevel = r.RenderScaleForNormalLevel;
        _renderScaleForHighEnd = r.RenderScaleForHighEnd;
    } else {
        // The iOS set has no very-low tier and no memory thresholds: those keep their values.
        _toggleShadowForAll = r.ToggleShadowForAllIOS;
        _toggleShadowForLowEnd = r.ToggleShadowForLowEndIOS;
        _toggleShadowForNormalLevel = r.ToggleShadowForNormalLevelIOS;
        _toggleShadowForHighEnd = r.ToggleShadowForHighEndIOS;
        _qualityIndexForLowEnd = r.QualityIndexForLowEndIOS;
        _qualityIndexForNormalLevel = r.QualityIndexForNormalLevelIOS;
        _qualityIndexForHighEnd = r.QualityIndexForHighEndIOS;
        _renderScaleForLowEnd = r.RenderScaleForLowEndIOS;
        _renderScaleForNormalLevel = r.RenderScaleForNormalLevelIOS;
        _renderScaleForHighEnd = r.RenderScaleForHighEndIOS;
    }
}

void QualitySettingsGeneral::setShadowType(int type) {
    // The cast is unchecked, so type must be a value of engine::ShadowType; without a light the
    // call does nothing.
    if (engine::DirectionalLight* light = directionalLight.get()) light->shadows = static_cast<engine::ShadowType>(type);
}

void QualitySettingsGeneral::SetShadowsForVeryLowEnd() {
    // _isShadowsOn keeps what start found and is not updated by a tier. A high tier that sets mode
    // 0 therefore does not stop a later normal tier from setting mode 1.
    if (_isShadowsOn) setShadowType(_toggleShadowForVeryLowEnd);
}
void QualitySettingsGeneral::SetShadowsForLowEnd() {
    if (_isShadowsOn) setShadowType(_toggleShadowForLowEnd);
}
void QualitySettingsGeneral::SetShadowForNormalLevel() {
    if (_isShadowsOn) setShadowType(_toggleShadowForNormalLevel);
}
void QualitySettingsGeneral::SetShadowForHighEnd() {
    if (_isShadowsOn) setShadowType(_toggleShadowForHighEnd);
}

void QualitySettingsGeneral::applyQualityIndex(int index) {
    _qualityIndex = index;
    SetQualityIndex();
}

void QualitySettingsGeneral::SetQualityIndexForVeryLowEnd() { applyQualityIndex(_qualityIndexForVeryLowEnd); }
void QualitySettingsGeneral::SetQualityIndexForLowEnd() { applyQualityIndex(_qualityIndexForLowEnd); }
void QualitySettingsGeneral::SetQualityIndexForNormalLevel() { applyQualityIndex(_qualityIndexForNormalLevel); }
void QualitySettingsGeneral::SetQualityIndexForHighEnd() { applyQualityIndex(_qualityIndexForHighEnd); }
void QualitySettingsGeneral::SetQualityIndex() { engineQuality().setQualityLevel(_qualityIndex); }

void QualitySettingsGeneral::SetRenderScale() {
    // Read back from the engine, so the tier's quality level must already be applied; otherwise
    // the scale lands in the previous level's asset.
    const int level = engineQuality().qualityLevel();
    switch (CurrentDeviceCapability) {
        case DeviceCapabilities::VERY_LOW: _currentRenderScaleValue = _renderScaleForVeryLowEnd; break;
        case DeviceCapabilities::LOW: _currentRenderScaleValue = _renderScaleForLowEnd; break;
        case DeviceCapabilities::HIGH: _currentRenderScaleValue = _renderScaleForHighEnd; break;
        default: _currentRenderScaleValue = _renderScaleForNormalLevel; break;
    }
    // The value follows the device tier, the asset follows the quality level.
    switch (level) {
        // The low tier at level 1 puts 0.6 into LowRenderPipelineAsset; were its index 2, the same
        // 0.6 would go to MediumRenderPipelineAsset.
        case 0: SetRenderScaleForVeryLowEnd(); break;
        case 1: SetRenderScaleForLowEnd(); break;
        case 2: SetRenderScaleForNormalLevel(); break;
        default: SetRenderScaleForHighEnd(); break;
    }
}

void QualitySettingsGeneral::setAssetScale(engine::RenderPipelineAsset* asset) {
    if (asset) asset->renderScale = _currentRenderScaleValue;
}

void QualitySettingsGeneral::SetRenderScaleForVeryLowEnd() { setAssetScale(VeryLowRenderPipelineAsset); }
void QualitySettingsGeneral::SetRenderScaleForLowEnd() { setAssetScale(LowRenderPipelineAsset); }
void QualitySettingsGeneral::SetRenderScaleForNormalLevel() { setAssetScale(MediumRenderPipelineAsset); }
void QualitySettingsGeneral::SetRenderScaleForHighEnd() { setAssetScale(HighRenderPipelineAsset); }

void QualitySettingsGeneral::setTargetFrameRate(int fps) { engineQuality().setTargetFrameRate(fps); }

void QualitySettingsGeneral::ApplyTier(DeviceCapabilities tier) {
    setTargetFrameRate(tier == DeviceCapabilities::HIGH ? 60 : 30);
    // Must precede SetRenderScale, which picks the scale by this field.
    CurrentDeviceCapability = tier;
    switch (tier) {
        case DeviceCapabilities::HIGH:
            // With the record's defaults the high tier gets 60 frames per second, level 3, scale
            // 1.0 in HighRenderPipelineAsset and shadow mode 0.
            SetQualityIndexForHighEnd();
            SetRenderScale();
            SetShadowForHighEnd();
            break;
        case DeviceCapabilities::NORMAL:
            SetQualityIndexForNormalLevel();
            SetRenderScale();
            SetShadowForNormalLevel();
            break;
        case DeviceCapabilities::LOW:
            SetQualityIndexForLowEnd();
            SetRenderScale();
            SetShadowsForLowEnd();
            break;
        case DeviceCapabilities::VERY_LOW:
            SetQualityIndexForVeryLowEnd();
            SetRenderScale();
            SetShadowsForVeryLowEnd();
            break;
    }
}

const char* QualitySettingsGeneral::ToString(DeviceCapabilities tier) {
    switch (tier) {
        case DeviceCapabilities::VERY_LOW: return "VERY_LOW";
        case DeviceCapabilities::LOW: return "LOW";
        case DeviceCapabilities::NORMAL: return "NORMAL";
        case DeviceCapabilities::HIGH: return "HIGH";
    }
    // Covers a value outside the four enumerators, which a cast from int can produce.
    return "VERY_LOW";
}
