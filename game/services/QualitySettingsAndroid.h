#pragma once
// Sorts the device into a tier by its physical memory, once, on the first frame after the general
// component is ready, and has the general component apply that tier. A player's quality setting
// (PlayerSettings, or forcedQuality from the command line) picks the tier instead.
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/QualityPreference.h"
#include "game/services/QualitySettingsGeneral.h"

class QualitySettingsAndroid : public engine::Behaviour<QualitySettingsAndroid> {
public:
    static inline engine::Ref<QualitySettingsAndroid> Instance;

    // 0 to 3: this tier whatever the device and the player's setting say; QualityPreference::kAuto: the
    // setting decides, and when it says auto the memory does.
    int forcedQuality = QualityPreference::kAuto;
    // Where a window on a software renderer starts when the tier is the device's to pick: the memory of
    // a machine without a GPU says nothing of what its CPU can draw.
    static constexpr QualitySettingsGeneral::DeviceCapabilities kSoftwareRendererTier =
        QualitySettingsGeneral::DeviceCapabilities::LOW;

    void awake() override;
    void update() override;

    // The classification.
    void QualitySettingOnEnable();
    // The player changed the quality setting: the tier follows at once (no restart). Nothing changes
    // while --quality holds the tier for the run.
    void ApplyPlayerSetting();
    // Whether the tier in effect was chosen (the setting or --quality) rather than found from the
    // device's memory: anything that adapts the quality by itself leaves a chosen tier alone.
    bool TierChosen() const { return _tierChosen; }

    // The thresholds t0, t1, t2 (GiB) of a "high/normal/low" text, read with a decimal point whatever the
    // locale. Fewer than three entries or an entry that is not a finite number gives the defaults
    // (QualitySettingsGeneral::kDefaultRamValues) with one log line.
    static std::array<float, 3> ParseRamValues(std::string_view text);
    // The tier of a device with `memoryGiB`: each threshold is an at-least comparison.
    static QualitySettingsGeneral::DeviceCapabilities Classify(float memoryGiB, const std::array<float, 3>& thresholds);

    bool isSetted() const { return _isSetted; }

private:
    bool _isSetted = false;
    bool _tierChosen = false;
};
