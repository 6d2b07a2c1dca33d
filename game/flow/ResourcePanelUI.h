/*
 * Holds four text references and does nothing else with them than pass them through the clone map.
 * A label added here needs its own line in remapRefs, or it is left out of the remapping.
 */
#pragma once
// Four resource labels of the HUD; nothing writes them yet.
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class ResourcePanelUI : public engine::Behaviour<ResourcePanelUI> {
public:
    engine::Ref<engine::Text> ResourceOneText;
    engine::Ref<engine::Text> ResourceTwoText;
    engine::Ref<engine::Text> ResourceThreeText;
    engine::Ref<engine::Text> ResourceFourText;

    void remapRefs(const engine::CloneMap& map) override {
        map.remap(ResourceOneText);
        map.remap(ResourceTwoText);
        map.remap(ResourceThreeText);
        map.remap(ResourceFourText);
    }
};
