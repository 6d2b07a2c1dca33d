#pragma once
// The two images of an order bubble, kept together for the scene's wiring. It has no behaviour: the
// customer drives its own bubble images.
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class OrderBuble : public engine::Behaviour<OrderBuble> {
public:
    engine::Ref<engine::Image> waitTimerImage;
    engine::Ref<engine::Image> orderImage;

    void remapRefs(const engine::CloneMap& map) override {
        map.remap(waitTimerImage);
        map.remap(orderImage);
    }
};
