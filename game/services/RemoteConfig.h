#pragma once
// The remote configuration record: the level order (the only value ever fetched from the service) and the
// default parameters of the device quality tiers. Shadow modes are the directional light's shadow type:
// 0 none, 1 hard, 2 soft.
#include <string>

class RemoteConfig {
public:
    int ToggleShadowForAll = 2;            // shadow mode set first on every device
    int ToggleShadowForVeryLowEnd = 0;
    int ToggleShadowForLowEnd = 0;
    int ToggleShadowForNormalLevel = 1;
    int ToggleShadowForHighEnd = 0;        // none, while its iOS counterpart is soft
    int QualityIndexForVeryLowEnd = 0;     // engine quality level per tier
    int QualityIndexForLowEnd = 1;
    int QualityIndexForNormalLevel = 2;
    int QualityIndexForHighEnd = 3;
    std::string AndroidRamValues = "7.3/5.3/3.6";  // memory thresholds in GiB of the high, normal and low tiers
    float RenderScaleForVeryLowEnd = 0.5f;
    float RenderScaleForLowEnd = 0.6f;
    float RenderScaleForNormalLevel = 0.8f;
    float RenderScaleForHighEnd = 1.0f;
    int ToggleShadowForAllIOS = 2;
    int ToggleShadowForLowEndIOS = 0;
    int ToggleShadowForNormalLevelIOS = 1;
    int ToggleShadowForHighEndIOS = 2;
    int QualityIndexForLowEndIOS = 1;
    int QualityIndexForNormalLevelIOS = 2;
    int QualityIndexForHighEndIOS = 3;
    float RenderScaleForLowEndIOS = 0.5f;
    float RenderScaleForNormalLevelIOS = 0.8f;
    float RenderScaleForHighEndIOS = 1.0f;
    std::string DefaultLevelOrder = "1/2/3/4";  // used when the service has no "level_order"
    std::string CurrentLevelOrder;              // the level order fetched in this run of the app
};
